/*
 * Ties each command name to its summary, its function and the options it accepts, so that adding a
 * command means adding a row here.
 */
#include "cli/commands.h"

namespace moravel::server {

const std::vector<Command>& CommandTable() {
  // Built on the first call and shared afterwards. It holds addresses of the option sets, which
  // are defined in other files and live as long as the program.
  static const std::vector<Command> table{
      {"serve", "serve the course scripts and the professor area", RunServe, &kServeOptions},
      {"create-class", "create a class and print its class code", RunCreateClass, &kCreateClassOptions},
      {"create-professor", "create a professor account (password on standard input)", RunCreateProfessor,
       &kCreateProfessorOptions},
      {"list-classes", "list the classes with their codes", RunListClasses, &kListClassesOptions},
      {"export-csv", "export a class's results as CSV", RunExportCsv, &kExportCsvOptions},
      {"write-consent-pdfs", "write the consent-term PDFs in English, Portuguese and Spanish",
       RunWriteConsentPdfs, &kWriteConsentPdfsOptions},
  };
  return table;
}

}  // namespace moravel::server
