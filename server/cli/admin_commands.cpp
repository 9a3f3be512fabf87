// Administration: classes, professors and result exports, straight on the database.
#include <ctime>
#include <fstream>
#include <iostream>

#include "accounts/users.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/crypto.h"
#include "core/text.h"
#include "web/class_csv.h"

namespace moravel::server {
namespace {

// The help goes to standard output in both cases. An empty error means the user asked for it and
// gives status 0; otherwise the message goes to standard error and the status is 2.
int Usage(const std::string& error, const char* help) {
  if (!error.empty()) std::cerr << "moravel-server: " << error << "\n";
  std::cout << help;
  return error.empty() ? 0 : 2;
}

// One connection is enough, since a command runs its statements one after another. The caller must
// have checked that --db is present, because the value is dereferenced unseen.
std::unique_ptr<Database> Open(const Arguments& args) { return OpenDatabase(*args.Value("--db"), 1); }

// Turns an exception from the body into a message and status 1, which keeps failures at run time
// apart from the status 2 that Usage gives for wrong arguments.
template <class Body>
int Guarded(Body body) {
  try {
    return body();
  } catch (const std::exception& e) {
    std::cerr << "moravel-server: " << e.what() << "\n";
    return 1;
  }
}

const char* kCreateClassHelp =
    R"(usage: moravel-server create-class --db DATABASE --name NAME [--professor EMAIL]

Creates a class and prints its class code (learners type it at login).
  --db DATABASE       sqlite:PATH or postgres:CONNINFO, as for serve
  --name NAME         the class's name as professors and reports show it
  --professor EMAIL   the professor who follows the class in the professor area
  --help              this text
)";

const char* kCreateProfessorHelp =
    R"(usage: moravel-server create-professor --db DATABASE --email EMAIL --name NAME

Creates a professor account. The password is read from the first line of standard input
(never from the command line, where other users of the machine could see it); at least 6
characters. An existing account with that e-mail becomes a professor with the new password.
  --db DATABASE   sqlite:PATH or postgres:CONNINFO, as for serve
  --email EMAIL   the professor's login
  --name NAME     the name shown in the professor area
  --help          this text
)";

const char* kListClassesHelp =
    R"(usage: moravel-server list-classes --db DATABASE

Prints one line per class: id, code, learners, professor e-mail, name (tab-separated).
  --db DATABASE   sqlite:PATH or postgres:CONNINFO, as for serve
  --help          this text
)";

const char* kExportHelp =
    R"(usage: moravel-server export-csv --db DATABASE --class ID [--out FILE] [--lang en|pt|es]

Writes a class's results as CSV (to standard output without --out), the same file as the
professor area's: per learner course %, modules passed, the progress entries of modules 2
to 13, the final assessment, missions completed, essay grade, reviews and points. UTF-8
with a byte-order mark; headers in the language (default en), which also sets the
separator and decimal mark ("," and "." in English, ";" and "," in Portuguese and Spanish).
  --db DATABASE   sqlite:PATH or postgres:CONNINFO, as for serve
  --class ID      the class's id (list-classes prints it)
  --out FILE      write here instead of standard output
  --lang LANG     en (default), pt or es
  --help          this text
)";

}  // namespace

// These sit outside the unnamed namespace and rely on the extern declarations in cli/commands.h: a
// const at namespace scope is otherwise private to its file, and the command table could not link
// to it.
const OptionSet kCreateClassOptions{{"--db", "--name", "--professor"}, {"--help"}};
const OptionSet kCreateProfessorOptions{{"--db", "--email", "--name"}, {"--help"}};
const OptionSet kListClassesOptions{{"--db"}, {"--help"}};
const OptionSet kExportCsvOptions{{"--db", "--class", "--out", "--lang"}, {"--help"}};

// Parsing starts at index 2, past the program and command names. Arguments are checked in full
// before the database is opened, so a mistyped command touches no data.
int RunCreateClass(int argc, char** argv) {
  std::string error;
  auto args = Arguments::Parse(argc, argv, 2, kCreateClassOptions, error);
  // Three cases share this branch. A failed parse passes on the parser's error, --help passes an
  // error that is still empty and so ends with status 0, and a missing option gets the message
  // written here.
  if (!args || args->Flag("--help") || !args->Value("--db") || !args->Value("--name"))
    return Usage(args && !args->Flag("--help") ? "--db and --name are required" : error, kCreateClassHelp);
  if (!IsAcceptableName(*args->Value("--name")) || args->Value("--name")->size() > 100)
    return Usage("a class name has 1 to 100 characters and no \"#\" or \"@\"", kCreateClassHelp);
  return Guarded([&] {
    auto db = Open(*args);
    auto c = db->Acquire();
    std::optional<int64_t> professor;
    if (auto email = args->Value("--professor")) {
      auto user = FindUserByEmail(*c, *email);
      // A learner's account is refused just like an unknown address, and this happens before the
      // class is created, so a wrong e-mail leaves no class behind.
      if (!user || user->type != kProfessorType) {
        std::cerr << "moravel-server: no professor with e-mail " << *email << "\n";
        return 1;
      }
      professor = user->id;
    }
    auto cls = CreateClass(*c, *args->Value("--name"), professor, std::time(nullptr));
    // The code stands alone on standard output, with errors on standard error, so a script can
    // capture it.
    std::cout << cls.code << "\n";
    return 0;
  });
}

// Creates the account or converts an existing one with the same e-mail; either way it prints the
// account's id.
int RunCreateProfessor(int argc, char** argv) {
  std::string error;
  auto args = Arguments::Parse(argc, argv, 2, kCreateProfessorOptions, error);
  if (!args || args->Flag("--help") || !args->Value("--db") || !args->Value("--email") ||
      !args->Value("--name"))
    return Usage(args && !args->Flag("--help") ? "--db, --email and --name are required" : error,
                 kCreateProfessorHelp);
  const std::string email = NormaliseEmail(*args->Value("--email"));
  const std::string name = *args->Value("--name");
  if (!LooksLikeEmail(email) || !IsAcceptableName(name))
    return Usage("an e-mail and a name without \"#\" or \"@\" are needed", kCreateProfessorHelp);
  std::string password;
  std::getline(std::cin, password);
  // getline removes the "\n" but not the "\r" of a Windows line end, which would otherwise become
  // part of the password: "secret\r" is cut to the six bytes of "secret". With no input the
  // password stays empty and fails the length check.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  if (password.size() < 6)
    return Usage("the password (standard input) needs 6 characters", kCreateProfessorHelp);
  return Guarded([&] {
    auto db = Open(*args);
    auto c = db->Acquire();
    // Hashed before anything is written: the slow work does not stretch the transaction below, and
    // a failed hash leaves the account as it was. The professor type makes both the password and
    // the digest hash.
    const PasswordHashes hashes = HashPassword(password, kProfessorType);
    if (auto existing = FindUserByEmail(*c, email)) {
      // A new password ends the account's sessions: whoever held the old one is out.
      Transaction tx(*c);
      // Type, name, hashes and the ending of sessions belong to one transaction, so an error
      // before Commit cannot leave a professor who still has the learner's password.
      c->Query("UPDATE users SET type = ?, name = ? WHERE id = ?",
               {kProfessorType, std::string(Trim(name)), existing->id});
      SetPassword(*c, existing->id, hashes);
      tx.Commit();
      std::cout << existing->id << "\n";
    } else {
      std::cout << CreateUser(*c, email, name, kProfessorType, hashes, std::time(nullptr)) << "\n";
    }
    return 0;
  });
}

int RunListClasses(int argc, char** argv) {
  std::string error;
  auto args = Arguments::Parse(argc, argv, 2, kListClassesOptions, error);
  if (!args || args->Flag("--help") || !args->Value("--db"))
    return Usage(args && !args->Flag("--help") ? "--db is required" : error, kListClassesHelp);
  return Guarded([&] {
    auto db = Open(*args);
    auto c = db->Acquire();
    // ListClasses returns a finished vector, so the queries inside the loop can use the same
    // single connection.
    for (const auto& cls : ListClasses(*c, std::nullopt)) {
      auto count = c->QueryOne("SELECT COUNT(*) FROM memberships WHERE class_id = ?", {cls.id});
      // The e-mail column shows "-" both for a class without a professor (id 0) and for one whose
      // professor's account is not found.
      auto prof = cls.professorId ? FindUserById(*c, cls.professorId) : std::nullopt;
      // The name comes last because it is free text: a tab inside it cannot shift the columns
      // before it.
      std::cout << cls.id << "\t" << cls.code << "\t" << (count ? count->Int(0) : 0) << "\t"
                << (prof ? prof->email : "-") << "\t" << cls.name << "\n";
    }
    return 0;
  });
}

int RunExportCsv(int argc, char** argv) {
  std::string error;
  auto args = Arguments::Parse(argc, argv, 2, kExportCsvOptions, error);
  if (!args || args->Flag("--help") || !args->Value("--db") || !args->Value("--class"))
    return Usage(args && !args->Flag("--help") ? "--db and --class are required" : error, kExportHelp);
  const std::string lang = args->Value("--lang").value_or("en");
  // An unsupported language shows itself when the labels returned carry another code than the one
  // asked for.
  if (LabelsFor(lang).code != lang) return Usage("--lang is en, pt or es", kExportHelp);
  auto classId = ParseInt(*args->Value("--class"));
  if (!classId) return Usage("--class needs a class id", kExportHelp);
  return Guarded([&] {
    auto db = Open(*args);
    auto c = db->Acquire();
    // Without this check a mistyped id would go on to the export instead of giving a clear message
    // and status 1.
    if (!FindClassById(*c, *classId)) {
      std::cerr << "moravel-server: no class " << *classId << "\n";
      return 1;
    }
    // The whole text is built before the output file is opened, so an error while reading results
    // does not wipe an earlier export of that name.
    const std::string csv = ClassResultsCsv(*c, *classId, LabelsFor(lang));
    if (auto out = args->Value("--out")) {
      // Binary mode keeps line ends and the byte-order mark as built. A file that cannot be opened
      // makes good() false and the status 1.
      std::ofstream f(*out, std::ios::binary);
      f << csv;
      return f.good() ? 0 : 1;
    }
    std::cout << csv;
    return 0;
  });
}

}  // namespace moravel::server
