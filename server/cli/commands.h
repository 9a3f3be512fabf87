#pragma once
// The commands of moravel-server; each returns the process exit status.
namespace moravel::server {

int RunServe(int argc, char** argv);
int RunCreateClass(int argc, char** argv);
int RunCreateProfessor(int argc, char** argv);
int RunListClasses(int argc, char** argv);
int RunExportCsv(int argc, char** argv);
int RunWriteConsentPdfs(int argc, char** argv);

}  // namespace moravel::server
