#pragma once
// Outgoing mail. The default hook writes each mail as a file in an outbox folder, from
// which a school's mail relay (or a person) can send it.
#include <string>

namespace moravel::server {

struct Mail {
  std::string to;
  std::string subject;
  std::string body;
};

class Mailer {
 public:
  virtual ~Mailer() = default;
  virtual bool Send(const Mail& mail) = 0;
};

class OutboxMailer final : public Mailer {
 public:
  explicit OutboxMailer(std::string dir) : dir_(std::move(dir)) {}
  // Writes DIR/<time>-<random>.eml (owner-only) through a temporary file and a rename, so a
  // relay that picks up *.eml never sees half a mail.
  bool Send(const Mail& mail) override;

 private:
  std::string dir_;
};

}  // namespace moravel::server
