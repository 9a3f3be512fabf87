// PNG files of frames: writing screenshots, and reading them back for checks.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace mv {

// Writes RGBA pixels (top row first) as a PNG with SDL2_image, creating the folder.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, glm::ivec2 size, std::string& error);

// Reads a PNG (or JPEG) as RGBA rows, top row first; empty when it cannot be read.
std::vector<std::uint8_t> ReadPicture(const std::string& path, glm::ivec2& size);

}  // namespace mv
