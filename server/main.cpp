// moravel-server: the course server and its administration commands.
#include <cstring>
#include <iostream>

#include "cli/commands.h"

namespace {

const char* kHelp = R"(usage: moravel-server COMMAND [options]

Commands:
  serve               serve the course scripts and the professor area
  create-class        create a class and print its class code
  create-professor    create a professor account (password on standard input)
  list-classes        list the classes with their codes
  export-csv          export a class's results as CSV
  write-consent-pdfs  write the consent-term PDFs in English, Portuguese and Spanish

"moravel-server COMMAND --help" describes each command.
)";

}  // namespace

int main(int argc, char** argv) {
  using namespace moravel::server;
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "help")) {
    std::cout << kHelp;
    return argc < 2 ? 2 : 0;
  }
  const std::string cmd = argv[1];
  if (cmd == "serve") return RunServe(argc, argv);
  if (cmd == "create-class") return RunCreateClass(argc, argv);
  if (cmd == "create-professor") return RunCreateProfessor(argc, argv);
  if (cmd == "list-classes") return RunListClasses(argc, argv);
  if (cmd == "export-csv") return RunExportCsv(argc, argv);
  if (cmd == "write-consent-pdfs") return RunWriteConsentPdfs(argc, argv);
  std::cerr << "moravel-server: unknown command " << cmd << "\n" << kHelp;
  return 2;
}
