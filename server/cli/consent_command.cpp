/*
 * Writes the consent term as one PDF per language into a folder, without touching the database.
 * The texts come from ConsentTerms with the contact line filled in, and each is rendered and saved
 * in turn.
 */
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "documents/consent_term.h"

namespace moravel::server {

const OptionSet kWriteConsentPdfsOptions{{"--out", "--contact"}, {"--help"}};

int RunWriteConsentPdfs(int argc, char** argv) {
  static const char* help =
      R"(usage: moravel-server write-consent-pdfs --out DIR [--contact TEXT]

Writes TCLE_Moravel_EN.pdf, TCLE_Moravel_PT.pdf and TCLE_Moravel_ES.pdf into DIR: the
one-page research consent term the app opens before sign-up. Serve DIR's parent with
"serve --static" so the files appear below the base path as TCLE/...
  --out DIR        the folder to write into (created when missing)
  --contact TEXT   how to reach the course team (printed in the term)
  --help           this text
)";
  std::string error;
  auto args = Arguments::Parse(argc, argv, 2, kWriteConsentPdfsOptions, error);
  if (!args || args->Flag("--help") || !args->Value("--out")) {
    // Asking for --help prints the text alone with status 0; a missing --out or a parse error adds
    // a message and gives status 2.
    if (!args || !args->Flag("--help"))
      std::cerr << "moravel-server: " << (args ? "--out is required" : error) << "\n";
    std::cout << help;
    return args && args->Flag("--help") ? 0 : 2;
  }
  const std::string dir = *args->Value("--out");
  const std::string contact =
      args->Value("--contact").value_or("Course team: ask your professor for the team's address.");
  std::error_code ec;
  // The error code form does not throw. A folder that could not be made shows up below, when the
  // first file fails to open.
  std::filesystem::create_directories(dir, ec);
  for (const auto& term : ConsentTerms(contact)) {
    // Binary mode, since a PDF locates its objects by byte offset and translated line ends would
    // shift them.
    std::ofstream f(dir + "/" + term.fileName, std::ios::binary);
    f << WriteOnePagePdf(term.title, term.paragraphs);
    if (!f.good()) {
      std::cerr << "moravel-server: cannot write " << dir << "/" << term.fileName << "\n";
      // Stops at the first failure; files already written stay in the folder.
      return 1;
    }
  }
  return 0;
}

}  // namespace moravel::server
