#pragma once
// The commands of moravel-server; each returns the process exit status.
#include <vector>

#include "cli/arguments.h"

namespace moravel::server {

int RunServe(int argc, char** argv);
int RunCreateClass(int argc, char** argv);
int RunCreateProfessor(int argc, char** argv);
int RunListClasses(int argc, char** argv);
int RunExportCsv(int argc, char** argv);
int RunWriteConsentPdfs(int argc, char** argv);

extern const OptionSet kServeOptions;
extern const OptionSet kCreateClassOptions;
extern const OptionSet kCreateProfessorOptions;
extern const OptionSet kListClassesOptions;
extern const OptionSet kExportCsvOptions;
extern const OptionSet kWriteConsentPdfsOptions;

struct Command {
  const char* name;
  const char* summary;
  int (*run)(int argc, char** argv);
  const OptionSet* options;
};

// Every command, in the order the overall help lists them.
const std::vector<Command>& CommandTable();

}  // namespace moravel::server
