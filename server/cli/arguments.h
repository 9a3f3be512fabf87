#pragma once
// "--name value" and "--flag" arguments of one command.
#include <map>
#include <optional>
#include <set>
#include <string>

namespace moravel::server {

// The options one command accepts: those that take a value and plain flags. Every
// command's --help lists exactly these (a test holds them together).
struct OptionSet {
  std::set<std::string> valued;
  std::set<std::string> flags;
};

class Arguments {
 public:
  // Reads argv[start..]; fills `error` and returns nothing on an unknown option or a
  // missing value.
  static std::optional<Arguments> Parse(int argc, char** argv, int start, const std::set<std::string>& valued,
                                        const std::set<std::string>& flags, std::string& error);
  static std::optional<Arguments> Parse(int argc, char** argv, int start, const OptionSet& options,
                                        std::string& error) {
    return Parse(argc, argv, start, options.valued, options.flags, error);
  }
  std::optional<std::string> Value(const std::string& name) const;
  bool Flag(const std::string& name) const { return flags_.count(name) != 0; }

 private:
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
};

}  // namespace moravel::server
