/*
 * Runs the server binary as a child process and reaches it by three routes: its own command line
 * for classes, curl for sign-ups, and the sqlite3 shell for direct statements. The constructor
 * picks a port, forks and polls until a connection succeeds, and the destructor ends the child.
 * The chosen port feeds the base URL, while the database path ties the server, the class command
 * and the SQL calls to one file. RunCommand carries every one of those later calls, with
 * ShellQuote keeping each argument a single shell word.
 */
#include "scenes/course_server_process.h"

#include "support/loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

namespace moravel::testing {

namespace {

const std::string kServerBin = MORAVEL_BINARY_DIR "/moravel-server";

int FreePort() { return testsupport::UnusedLoopbackPort(); }

// Only tests that something is listening: the connection is closed at once and no bytes are sent.
bool Accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// Form encoding of one value (UTF-8 bytes, space as "+").
std::string Escape(const std::string& v) {
    std::string out;
    // Unsigned, because isalnum does not accept negative values and a sign-extended byte would
    // print as more than two hex digits.
    for (unsigned char c : v) {
        if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // Room for "%", two hex digits and the terminator; "é" is the bytes C3 A9 and becomes
            // "%C3%A9".
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

std::string ShellQuote(const std::string& text) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so each one closes the string, adds \' and
    // reopens it: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        if (status) *status = -1;
        return out;
    }
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    int rc = ::pclose(pipe);
    // A shell that ended by a signal has no exit status, so it reports -1, as a failed popen does.
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

CourseServerProcess::CourseServerProcess(const std::string& folder, const std::string& contentDir)
    : folder_(folder), dbPath_(folder + "/course.sqlite"), logPath_(folder + "/server.log") {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    port_ = FreePort();
    std::vector<std::string> args = {kServerBin,
                                     "serve",
                                     "--listen",
                                     "127.0.0.1:" + std::to_string(port_),
                                     "--db",
                                     "sqlite:" + dbPath_,
                                     "--outbox",
                                     folder + "/outbox",
                                     "--static",
                                     MORAVEL_BINARY_DIR "/server-static",
                                     "--argon2-memory-mib",
                                     "19",
                                     "--argon2-ops",
                                     "2",
                                     "--threads",
                                     "8",
                                     "--content",
                                     contentDir.empty() ? MORAVEL_SOURCE_DIR "/content" : contentDir};
    pid_ = ::fork();
    if (pid_ == 0) {
        int log = ::open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(log, 1);
        ::dup2(log, 2);
        std::vector<char*> argv;
        // These pointers borrow the strings in args, which must stay unchanged until execv.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Up to 200 tries with 50 ms pauses, about ten seconds. After a timeout ready_ stays false but
    // pid_ is kept, so the destructor still stops the child.
    for (int i = 0; i < 200 && !ready_; ++i) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The child has ended and been reaped; clearing the pid keeps the destructor from
            // signalling a number the system may reuse.
            pid_ = -1;
            return;
        }
        ready_ = Accepts(port_);
        if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

CourseServerProcess::~CourseServerProcess() {
    // kill() with -1 would signal every process it may reach.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // Allows about two seconds (100 times 20 ms) for a normal exit before SIGKILL; the last wait
    // blocks so that no zombie remains.
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

std::string CourseServerProcess::BaseURL() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/Moravel/webservices/";
}

std::string CourseServerProcess::CreateClass(const std::string& name) {
    int status = 0;
    std::string out = RunCommand(ShellQuote(kServerBin) + " create-class --db " + ShellQuote("sqlite:" + dbPath_) +
                                     " --name " + ShellQuote(name),
                                 &status);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return status == 0 ? out : "";
}

bool CourseServerProcess::SignUp(const std::string& name, const std::string& email, const std::string& password) {
    // Escaping turns "&" and "=" inside a value into %26 and %3D, so they cannot split the form
    // fields.
    std::string body = "nome=" + Escape(name) + "&email=" + Escape(email) + "&senha=" + Escape(password) + "&type=3";
    int status = 0;
    std::string reply = RunCommand(
        "curl -s --data-binary " + ShellQuote(body) + " " + ShellQuote(BaseURL() + "cadastrarUsuario.php"), &status);
    // The reply starts with a byte-order mark; the refusals are "0" and "email".
    if (reply.rfind("\xEF\xBB\xBF", 0) == 0) reply.erase(0, 3);
    // Without -f, curl exits 0 even on an HTTP error status, so the reply text has to be checked
    // as well.
    return status == 0 && reply != "0" && reply != "email" && !reply.empty();
}

bool CourseServerProcess::SetProgress(const std::string& email, const std::string& entries) {
    std::stringstream list(entries);
    std::string entry;
    while (std::getline(list, entry, '@')) {
        std::stringstream fields(entry);
        std::string module, kind, value;
        std::getline(fields, module, '#');
        std::getline(fields, kind, '#');
        std::getline(fields, value, '#');
        // "3#quiz#80" selects id, 3, 'quiz', 80, 0: module and value go in as bare SQL, kind as
        // quoted text. An unknown email matches no user and inserts nothing.
        Sql("INSERT OR REPLACE INTO progress(user_id, module, kind, value, updated_at) SELECT id, " + module + ", '" +
            kind + "', " + value + ", 0 FROM users WHERE email = '" + email + "';");
    }
    return Sql("SELECT COUNT(*) FROM progress p JOIN users u ON u.id = p.user_id WHERE u.email = '" + email + "';") !=
           "0\n";
}

std::string CourseServerProcess::Sql(const std::string& statement) {
    // The server may hold a lock on the same file, so sqlite3 retries for up to 5000 ms before
    // giving up.
    return RunCommand("sqlite3 -cmd '.timeout 5000' " + ShellQuote(dbPath_) + " " + ShellQuote(statement));
}

}  // namespace moravel::testing
