// Pictures (PNG, JPEG) from the content folder as OpenGL textures, loaded on first use with
// the linked picture decoder. Rows are stored bottom-up, so uv (0, 0) is the picture's bottom-left corner.
// A picture that cannot be found or decoded is reported once and drawn as plain white.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

namespace mv {

struct Texture {
    unsigned id = 0;
    int width = 0, height = 0;
};

class TextureCache {
public:
    explicit TextureCache(std::string contentDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Must be called with a current context before the first Get.
    void Init();
    const Texture& Get(const std::string& path);
    const Texture& White() const { return white_; }
    // Pictures asked for that could not be loaded (for tests and the log).
    const std::set<std::string>& failures() const { return failures_; }

private:
    std::string contentDir_;
    std::unordered_map<std::string, Texture> textures_;
    std::set<std::string> failures_;
    Texture white_;
};

// Uploads tightly packed RGBA pixels (top row first) into a new mipmapped texture.
Texture UploadRgba(const unsigned char* pixels, int width, int height);

}  // namespace mv
