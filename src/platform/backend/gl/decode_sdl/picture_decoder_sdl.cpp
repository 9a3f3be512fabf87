/*
 * Decodes a picture file with SDL2_image into tightly packed RGBA bytes, top row first. On failure
 * only `error` is written; the pixels and the size keep their old values.
 */
#include "platform/backend/gl/picture_decoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace mv {

bool DecodePicture(const std::string& file, std::vector<unsigned char>& rgba, int& width, int& height,
                   std::string& error) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    // RGBA32 means the bytes lie in memory as R, G, B, A on any machine.
    SDL_Surface* converted = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (converted) {
        SDL_LockSurface(converted);
        width = converted->w;
        height = converted->h;
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        // Copied row by row because a surface's pitch may be larger than width * 4.
        for (int y = 0; y < height; ++y)
            std::memcpy(&rgba[static_cast<std::size_t>(y) * width * 4],
                        static_cast<unsigned char*>(converted->pixels) + y * converted->pitch, width * 4);
        SDL_UnlockSurface(converted);
    } else {
        error = IMG_GetError();
    }
    if (converted) SDL_FreeSurface(converted);
    if (raw) SDL_FreeSurface(raw);
    return converted != nullptr;
}

}  // namespace mv
