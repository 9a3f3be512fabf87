/*
 * Sorts a command's arguments into flags and values in one pass from left to right, stopping at
 * the first one it cannot place.
 */
#include "cli/arguments.h"

namespace moravel::server {

std::optional<Arguments> Arguments::Parse(int argc, char** argv, int start,
                                          const std::set<std::string>& valued,
                                          const std::set<std::string>& flags, std::string& error) {
  Arguments a;
  for (int i = start; i < argc; ++i) {
    const std::string arg = argv[i];
    if (flags.count(arg)) {
      a.flags_.insert(arg);
    } else if (valued.count(arg)) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken as it stands, even one starting with "--": "--name --help" sets
      // the name to "--help". When an option is repeated, the last value wins.
      a.values_[arg] = argv[++i];
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return a;
}

std::optional<std::string> Arguments::Value(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace moravel::server
