/*
 * Works out where the two font files are, without opening them. SearchFolders gives the folders in
 * order of preference, and FindFaces leaves in paths_ what each decoder's Open then loads.
 */
#include "platform/backend/gl/font_library.h"

#include <filesystem>

namespace mv {

namespace fs = std::filesystem;

std::vector<std::string> FontLibrary::SearchFolders(const std::string& contentDir) {
    std::vector<std::string> folders;
    if (!contentDir.empty()) folders.push_back((fs::path(contentDir) / "fonts").string());
    folders.insert(folders.end(),
                   {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                    "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"});
    return folders;
}

bool FontLibrary::FindFaces(const std::string& contentDir, std::string& error) {
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    auto folders = SearchFolders(contentDir);
    for (int face = 0; face < 2; ++face) {
        // The first folder with the file wins, for each face on its own, so regular and bold may
        // come from different folders.
        for (auto& folder : folders) {
            // With an error code, a folder that cannot be read counts as a miss instead of
            // throwing.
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
    return true;
}

}  // namespace mv
