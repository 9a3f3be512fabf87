// Opens addresses in the system browser and videos in the system player, and records every
// address asked for, so that tests and the scenario runner can read what the app opened.
//
// Launching is off by default (headless runs, tests); the desktop app turns it on. Then only
// http, https and file addresses are handed on, to xdg-open as one argument of its own (no
// shell is involved, so no address can become a command); other schemes are refused with a
// diagnostic line that names the scheme only, since addresses may carry secrets.
#pragma once

#include <sys/types.h>
#include <functional>
#include <string>
#include <vector>

namespace mv {

class UrlOpener {
public:
    UrlOpener();
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    void Open(const std::string& url);
    // Full-screen video: handed to the system's handler for the address, like Open.
    void PlayVideo(const std::string& url);

    std::vector<std::string> opened() const { return opened_; }  // Open, oldest first
    std::vector<std::string> videos() const { return videos_; }  // PlayVideo, oldest first

    void SetLaunch(bool on) { launch_ = on; }
    // The program that receives the address (found on PATH); "xdg-open" by default.
    void SetLauncher(std::string program) { launcher_ = std::move(program); }
    // Where the window system opens addresses itself (a browser's window.open), launching
    // hands the address, once its scheme is checked, to `open` instead of a program.
    void SetHandOver(std::function<void(const std::string&)> open) { handOver_ = std::move(open); }

private:
    void Launch(const std::string& url);
    void ReapFinished();

    std::vector<std::string> opened_, videos_;
    std::vector<pid_t> children_;  // launchers not yet reaped
    std::string launcher_ = "xdg-open";
    bool launch_ = false;
    std::function<void(const std::string&)> handOver_;
};

// The address's scheme in lowercase ("https"), or "" when it has none.
std::string UrlScheme(const std::string& url);

}  // namespace mv
