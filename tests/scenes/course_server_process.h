// The real course server as a separate process on 127.0.0.1, on a temporary SQLite file,
// for tests that drive the app against it; with the admin commands and the few direct
// database writes that stand in for activities that are not built yet.
#pragma once

#include <sys/types.h>
#include <string>

namespace moravel::testing {

class CourseServerProcess {
public:
    // Starts `moravel-server serve` and waits until it takes connections. The server judges
    // graded attempts against the banks of `contentDir` (the shipped content when empty).
    explicit CourseServerProcess(const std::string& folder, const std::string& contentDir = "");
    ~CourseServerProcess();
    CourseServerProcess(const CourseServerProcess&) = delete;
    CourseServerProcess& operator=(const CourseServerProcess&) = delete;

    bool ready() const { return ready_; }
    const std::string& log() const { return logPath_; }
    std::string BaseURL() const;  // ends with "/"

    // Admin command: a class owned by nobody; returns its code.
    std::string CreateClass(const std::string& name);
    // Signs a learner up through the sign-up endpoint; true when the server accepted.
    bool SignUp(const std::string& name, const std::string& email, const std::string& password);
    // Stores progress rows "module#kind#value@..." for a user, as the activities would.
    bool SetProgress(const std::string& email, const std::string& entries);
    // One sqlite3 statement on the server's database; its output.
    std::string Sql(const std::string& statement);

private:
    std::string folder_, dbPath_, logPath_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// Runs a command line, returning its standard output; `status` gets the exit status.
std::string RunCommand(const std::string& command, int* status = nullptr);
// Single-quoted for the shell.
std::string ShellQuote(const std::string& text);

}  // namespace moravel::testing
