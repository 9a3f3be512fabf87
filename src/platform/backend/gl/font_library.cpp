#include "platform/backend/gl/font_library.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace mv {

namespace fs = std::filesystem;

std::vector<std::string> FontLibrary::SearchFolders(const std::string& contentDir) {
    std::vector<std::string> folders;
    if (!contentDir.empty()) folders.push_back((fs::path(contentDir) / "fonts").string());
    folders.insert(folders.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                   "/usr/share/fonts/TTF", "/usr/share/fonts/truetype", "/usr/local/share/fonts",
                                   "/usr/share/fonts"});
    return folders;
}

bool FontLibrary::Open(const std::string& contentDir, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL2_ttf: ") + TTF_GetError();
        return false;
    }
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    auto folders = SearchFolders(contentDir);
    for (int face = 0; face < 2; ++face) {
        for (auto& folder : folders) {
            std::error_code ec;
            fs::path candidate = fs::path(folder) / files[face];
            if (fs::is_regular_file(candidate, ec)) {
                paths_[face] = candidate.string();
                break;
            }
        }
        if (paths_[face].empty()) {
            error = std::string("font ") + files[face] + " not found (install fonts-dejavu-core); looked in:";
            for (auto& folder : folders) error += " " + folder;
            return false;
        }
    }
    if (!Font(16, false)) {
        error = "cannot open " + paths_[0] + ": " + TTF_GetError();
        return false;
    }
    return true;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Font(int size, bool bold) {
    size = std::clamp(size, 1, 512);
    auto key = std::make_pair(size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(paths_[bold ? 1 : 0].c_str(), size);
    if (font) TTF_SetFontKerning(font, 1);
    fonts_[key] = font;
    return font;
}

bool FontLibrary::HasGlyph(char32_t code, bool bold) {
    TTF_Font* font = Font(16, bold);
    return font && TTF_GlyphIsProvided32(font, code);
}

float FontLibrary::Advance(char32_t code, int size, bool bold) {
    auto key = std::make_tuple(code, size, bold);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    int minx, maxx, miny, maxy, advance = 0;
    TTF_Font* font = Font(size, bold);
    if (!font || TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    return advances_[key] = static_cast<float>(advance);
}

float FontLibrary::Kerning(char32_t previous, char32_t code, int size, bool bold) {
    TTF_Font* font = Font(size, bold);
    return font ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, code)) : 0.0f;
}

float FontLibrary::LineHeight(int size, bool bold) {
    TTF_Font* font = Font(size, bold);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(size);
}

float FontLibrary::Ascent(int size, bool bold) {
    TTF_Font* font = Font(size, bold);
    return font ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(size);
}

}  // namespace mv
