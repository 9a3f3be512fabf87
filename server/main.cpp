// moravel-server: the course server and its administration commands.
#include <cstdio>
#include <iostream>
#include <string>

#include "build_version.h"
#include "cli/commands.h"

namespace {

// The stream is a parameter because requested help goes to standard output and help after an
// unknown command to standard error.
void PrintHelp(std::ostream& out) {
  out << "usage: moravel-server COMMAND [options]\n"
         "       moravel-server --version | --help\n\nCommands:\n";
  for (const auto& c : moravel::server::CommandTable()) {
    std::string name = c.name;
    // Pads the name to a 20-character column; a longer name would be cut.
    name.resize(20, ' ');
    out << "  " << name << c.summary << "\n";
  }
  out << "\n\"moravel-server COMMAND --help\" describes each command.\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace moravel::server;
  const std::string first = argc < 2 ? "" : argv[1];
  if (argc < 2 || first == "--help" || first == "help") {
    PrintHelp(std::cout);
    // Help that was asked for succeeds; a bare call is a usage error and exits with 2.
    return argc < 2 ? 2 : 0;
  }
  if (first == "--version") {
    std::cout << "moravel-server " << moravel::kBuildVersion << "\n";
    return 0;
  }
  // A command gets the whole argv, so its own name is still at argv[1].
  for (const auto& c : CommandTable())
    if (first == c.name) return c.run(argc, argv);
  std::cerr << "moravel-server: unknown command " << first << "\n";
  PrintHelp(std::cerr);
  return 2;
}
