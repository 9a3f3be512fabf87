// Decodes a PNG or JPEG file into tightly packed RGBA pixels, top row first. One decoder is
// linked in: SDL2_image on the desktop, stb_image in the browser.
#pragma once

#include <string>
#include <vector>

namespace mv {

// False with the reason in `error` when the file cannot be read or decoded.
bool DecodePicture(const std::string& file, std::vector<unsigned char>& rgba, int& width, int& height,
                   std::string& error);

}  // namespace mv
