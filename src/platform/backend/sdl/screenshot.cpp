/*
 * Converts between RGBA pixel arrays and picture files through SDL surfaces, which both functions
 * free before they return. WritePng reports a failure in error, ReadPicture by an empty array and
 * a size of 0 by 0.
 */
#include "platform/backend/sdl/screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <filesystem>

namespace mv {

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, glm::ivec2 size, std::string& error) {
    if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<std::size_t>(size.x) * size.y * 4) {
        error = "no frame drawn yet";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // The result in ec is not looked at: if the folder cannot be made, IMG_SavePNG fails and gives
    // the reason.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the pixels instead of copying them, so rgba must outlive it. The
    // const_cast is for SDL's signature; saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size.x, size.y,
                                                              32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

std::vector<std::uint8_t> ReadPicture(const std::string& path, glm::ivec2& size) {
    std::vector<std::uint8_t> pixels;
    size = {0, 0};
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return pixels;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return pixels;
    size = {rgba->w, rgba->h};
    pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Goes row by row because a surface's pitch may exceed width * 4, while the result has no gaps
    // between rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace mv
