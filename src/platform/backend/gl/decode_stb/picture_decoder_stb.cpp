/*
 * Decodes a PNG or JPEG file with stb_image, the only two formats compiled in, into packed RGBA
 * bytes.
 */
#include "platform/backend/gl/picture_decoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#include <cstring>

namespace mv {

bool DecodePicture(const std::string& file, std::vector<unsigned char>& rgba, int& width, int& height,
                   std::string& error) {
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds; `channels` receives the file's own count and is
    // not used.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
        return false;
    }
    rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace mv
