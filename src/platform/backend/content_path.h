// Finds an authored file (picture, sound) below the content folder. Paths that leave the
// folder (absolute, or with a ".." part) are refused. A path without an extension is tried
// with each of `extensions` in turn, the way content names its pictures by base name.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

namespace mv {

std::optional<std::string> ResolveContentPath(const std::string& contentDir, const std::string& relative,
                                              std::initializer_list<const char*> extensions);

}  // namespace mv
