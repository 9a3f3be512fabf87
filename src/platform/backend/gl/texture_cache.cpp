/*
 * Loads each picture once, flips its rows and keeps the texture until the cache is destroyed. Get
 * stores failures too, as copies of the white texture's entry, so a bad path is neither searched
 * for nor reported again. Init has to run first, or those copies would hold id 0 for good.
 */
#include "platform/backend/gl/texture_cache.h"

#include "platform/backend/content_path.h"
#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/picture_decoder.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace mv {

using namespace gl;

Texture UploadRgba(const unsigned char* pixels, int width, int height) {
    // Flip to bottom-up so that uv (0, 0) is the bottom-left, as meshes expect.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> flipped(row * height);
    // In a picture three rows high, row 0 goes to row 2 and row 1 stays in the middle.
    for (int y = 0; y < height; ++y) std::memcpy(&flipped[row * (height - 1 - y)], pixels + row * y, row);
    Texture t{0, width, height};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // The setting is global OpenGL state and stays at 1 afterwards, as the new texture stays
    // bound.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

TextureCache::TextureCache(std::string contentDir) : contentDir_(std::move(contentDir)) {}

TextureCache::~TextureCache() {
    if (!glDeleteTextures) return;
    // Failed pictures share the white texture's id, so they are skipped here and that texture is
    // deleted once, below.
    for (auto& [path, t] : textures_)
        if (t.id != white_.id) glDeleteTextures(1, &t.id);
    if (white_.id) glDeleteTextures(1, &white_.id);
}

void TextureCache::Init() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = UploadRgba(white, 1, 1);
}

const Texture& TextureCache::Get(const std::string& path) {
    if (path.empty()) return white_;
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;

    Texture loaded = white_;
    auto file = ResolveContentPath(contentDir_, path, {".png", ".jpg", ".jpeg"});
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    // Stands as the reason when no file is found, because DecodePicture is then not called.
    std::string error = "not found below the content folder";
    if (file && DecodePicture(*file, rgba, width, height, error)) {
        loaded = UploadRgba(rgba.data(), width, height);
    } else {
        std::fprintf(stderr, "picture not loaded: %s (%s)\n", path.c_str(), error.c_str());
        failures_.insert(path);
    }
    return textures_.emplace(path, loaded).first->second;
}

}  // namespace mv
