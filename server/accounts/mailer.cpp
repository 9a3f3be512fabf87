/*
 * Writes each mail in full and flushes it to disk before the rename gives it its .eml name; if a
 * later step than the open fails, the temporary file is removed.
 */
#include "accounts/mailer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "core/crypto.h"

namespace moravel::server {

bool OutboxMailer::Send(const Mail& mail) {
  std::error_code ec;
  // The error is not looked at here: without the folder, the open below fails.
  std::filesystem::create_directories(dir_, ec);
  const std::string name = std::to_string(std::time(nullptr)) + "-" + RandomHex(6);
  const std::string tmp = dir_ + "/." + name + ".tmp";
  const std::string dst = dir_ + "/" + name + ".eml";
  const std::string text = "To: " + mail.to + "\r\nSubject: " + mail.subject +
                           "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + mail.body;
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // `ok` stands last so that fsync and close still run after a failed write.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), dst.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace moravel::server
