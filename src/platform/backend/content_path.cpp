/*
 * Checks the relative path by its text first, then looks on disk for the exact name and after that
 * for the name with each extension.
 */
#include "platform/backend/content_path.h"

#include <filesystem>

namespace mv {

namespace fs = std::filesystem;

std::optional<std::string> ResolveContentPath(const std::string& contentDir, const std::string& relative,
                                              std::initializer_list<const char*> extensions) {
    if (relative.empty()) return std::nullopt;
    fs::path rel(relative);
    // A root name without a root directory, such as "C:x" on Windows, is not absolute, yet joining
    // it could discard the content folder.
    if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    fs::path base = fs::path(contentDir) / rel;
    std::error_code ec;
    // With an error code, a failed lookup counts as "not found" instead of throwing.
    if (fs::is_regular_file(base, ec)) return base.string();
    if (!rel.has_extension()) {
        for (const char* ext : extensions) {
            fs::path candidate = base;
            // Appends to the name without a separator: "logo" becomes "logo.png".
            candidate += ext;
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return std::nullopt;
}

}  // namespace mv
