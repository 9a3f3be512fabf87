// Sign-up, login with and without a class code, sessions, throttling and password recovery.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

class AccountsTest : public ServerTest {};

TEST_P(AccountsTest, SignUpRepliesAfterAMarkAndRefusesWhatItCannotStore) {
  auto c = server->NewClient();
  auto ok = c.Post("cadastrarUsuario.php", {{"nome", "João Silva"}, {"email", "Joao@School.test"},
                                            {"senha", "segredo1"}, {"type", "3"}});
  EXPECT_TRUE(ok.hadMark);
  EXPECT_EQ(ok.body, "1");
  // The e-mail is compared without letter case.
  EXPECT_EQ(c.Post("cadastrarUsuario.php", {{"nome", "Other"}, {"email", "joao@school.TEST"},
                                            {"senha", "segredo2"}, {"type", "3"}}).body,
            "email");
  struct Case {
    const char* what;
    std::map<std::string, std::string> fields;
  } refused[] = {
      {"professor type", {{"nome", "Eve"}, {"email", "eve@school.test"}, {"senha", "segredo1"}, {"type", "2"}}},
      {"no dot in domain", {{"nome", "Eve"}, {"email", "eve@school"}, {"senha", "segredo1"}, {"type", "3"}}},
      {"reply separator in name", {{"nome", "Eve#2"}, {"email", "eve@school.test"}, {"senha", "segredo1"}, {"type", "3"}}},
      {"short password", {{"nome", "Eve"}, {"email", "eve@school.test"}, {"senha", "abc"}, {"type", "3"}}},
      {"missing type", {{"nome", "Eve"}, {"email", "eve@school.test"}, {"senha", "segredo1"}}},
  };
  for (const auto& r : refused) {
    auto reply = c.Post("cadastrarUsuario.php", r.fields);
    EXPECT_TRUE(reply.hadMark) << r.what;
    EXPECT_EQ(reply.body, "0") << r.what;
  }
  EXPECT_EQ(server->Count("users"), 1);
}

TEST_P(AccountsTest, LoginRepliesWithTheUserAndTheClassItNames) {
  const std::string code = NewClass("Turma A");
  auto l = NewLearner("Ana");
  auto c = server->NewClient();
  auto plain = Login(c, l.email, l.password);
  EXPECT_FALSE(plain.hadMark);
  EXPECT_EQ(plain.body, l.id + "#3###Ana");
  // The code is read without letter case; the reply gains the class id and name.
  std::string lower = code;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
  auto withClass = Login(c, l.email, l.password, lower);
  EXPECT_EQ(withClass.body, l.id + "#3###Ana#" + std::to_string(ClassIdOf(code)) + "#Turma A");
  EXPECT_EQ(Login(c, l.email, l.password, "NOSUCHCD").body, "class error");
  EXPECT_EQ(Login(c, l.email, "wrong-password").body, "0");
  EXPECT_EQ(Login(c, "nobody@school.test", l.password).body, "0");
  EXPECT_EQ(server->Count("memberships"), 1);
}

TEST_P(AccountsTest, LoginSetsARandomHttpOnlySessionCookie) {
  auto l = NewLearner("Ana");
  auto c = server->NewClient();
  auto first = Login(c, l.email, l.password);
  EXPECT_THAT(first.setCookie, MatchesRegex("moravel_session=[0-9a-f]{64}; Path=/Moravel/webservices/; .*HttpOnly.*"));
  auto second = Login(c, l.email, l.password);
  EXPECT_NE(first.setCookie, second.setCookie);
  // A failed login sets no cookie.
  EXPECT_EQ(Login(c, l.email, "nope-nope").setCookie, "");
}

TEST_P(AccountsTest, UserDataNeedsTheSessionOfThatUser) {
  auto ana = NewLearner("Ana");
  auto bia = NewLearner("Bia");
  const std::map<std::string, std::string> anaProgress = {{"idUsuario", ana.id}, {"idModulo", "0"}, {"submodulo", "0"}};
  EXPECT_EQ(ana.client.Post("pegarProgresso.php", anaProgress).body, "0");
  ASSERT_EQ(ana.client.Post("alterarProgresso.php", {{"idUsuario", ana.id}, {"idModulo", "4"},
                                                     {"submodulo", "c"}, {"valor", "1.0"}}).body, "1");
  EXPECT_EQ(ana.client.Post("pegarProgresso.php", anaProgress).body, "4#c#1");
  // Bia's session naming Ana, or no session at all, is refused like a bad request.
  EXPECT_EQ(bia.client.Post("pegarProgresso.php", anaProgress).body, "0");
  EXPECT_EQ(bia.client.Post("alterarProgresso.php", {{"idUsuario", ana.id}, {"idModulo", "5"},
                                                     {"submodulo", "c"}, {"valor", "1.0"}}).body, "0");
  auto anonymous = server->NewClient();
  EXPECT_EQ(anonymous.Post("pegarProgresso.php", anaProgress).body, "0");
  auto forged = server->NewClient();
  forged.Cookies()["moravel_session"] = std::string(64, 'a');
  EXPECT_EQ(forged.Post("pegarProgresso.php", anaProgress).body, "0");
  EXPECT_EQ(server->Count("progress"), 1);
}

TEST_P(AccountsTest, SessionsExpire) {
  auto ana = NewLearner("Ana");
  const std::map<std::string, std::string> f = {{"idUsuario", ana.id}};
  EXPECT_EQ(ana.client.Post("pegarNQuestoesCorrigidas.php", f).body, "0");
  ASSERT_EQ(ana.client.Post("alterarProgresso.php", {{"idUsuario", ana.id}, {"idModulo", "4"},
                                                     {"submodulo", "c"}, {"valor", "1.0"}}).body, "1");
  server->Clock().Advance(server->Config().sessionSeconds + 1);
  EXPECT_EQ(ana.client.Post("alterarProgresso.php", {{"idUsuario", ana.id}, {"idModulo", "5"},
                                                     {"submodulo", "c"}, {"valor", "1.0"}}).body, "0");
}

TEST_P(AccountsTest, FailedLoginsOfAnAccountMeetGrowingDelaysThatEnd) {
  auto l = NewLearner("Ana");
  auto c = server->NewClient();
  const auto& t = server->Config().throttle;
  for (int i = 0; i < t.freeAccountFailures; ++i) ASSERT_EQ(Login(c, l.email, "wrong-pass").body, "0");
  // The next failure starts a delay: even the right password is refused meanwhile.
  ASSERT_EQ(Login(c, l.email, "wrong-pass").body, "0");
  EXPECT_EQ(Login(c, l.email, l.password).body, "0");
  server->Clock().Advance(t.firstDelaySeconds);
  EXPECT_EQ(Login(c, l.email, "wrong-pass").body, "0");
  // The delay doubled: after the first delay it still holds, after twice that it is over.
  server->Clock().Advance(t.firstDelaySeconds);
  EXPECT_EQ(Login(c, l.email, l.password).body, "0");
  server->Clock().Advance(t.firstDelaySeconds);
  EXPECT_THAT(Login(c, l.email, l.password).body, StartsWith(l.id + "#"));
  // Success clears the account's count.
  EXPECT_EQ(Login(c, l.email, "wrong-pass").body, "0");
  EXPECT_THAT(Login(c, l.email, l.password).body, StartsWith(l.id + "#"));
}

TEST_P(AccountsTest, ManyFailuresFromOneAddressAreDelayedToo) {
  auto l = NewLearner("Ana");
  auto c = server->NewClient();
  const auto& t = server->Config().throttle;
  // Guessing across many accounts from one address.
  for (int i = 0; i <= t.freeAddressFailures; ++i)
    Login(c, "guess" + std::to_string(i) + "@school.test", "whatever1");
  EXPECT_EQ(Login(c, l.email, l.password).body, "0");
  server->Clock().Advance(t.maxDelaySeconds);
  EXPECT_THAT(Login(c, l.email, l.password).body, StartsWith(l.id + "#"));
}

TEST_P(AccountsTest, RecoveryMailsASingleUseLinkThatSetsANewPassword) {
  auto l = NewLearner("Ana");
  auto c = server->NewClient();
  EXPECT_EQ(c.Post("recuperarSenha.php", {{"email", l.email}}).body, "1");
  // Unknown e-mails get the same reply and no mail.
  EXPECT_EQ(c.Post("recuperarSenha.php", {{"email", "nobody@school.test"}}).body, "1");
  std::vector<std::filesystem::path> mails;
  for (const auto& e : std::filesystem::directory_iterator(server->Outbox())) mails.push_back(e.path());
  ASSERT_EQ(mails.size(), 1u);
  std::ifstream f(mails[0]);
  const std::string mail((std::istreambuf_iterator<char>(f)), {});
  EXPECT_THAT(mail, HasSubstr("To: " + l.email));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(mail, m, std::regex("redefinirSenha\\.php\\?token=([0-9a-f]{64})")));
  const std::string token = m[1];

  EXPECT_EQ(c.Get("redefinirSenha.php?token=" + token).status, 200);
  auto set = c.PostRaw("redefinirSenha.php", EncodeForm({{"token", token}, {"senha", "brand-new"}, {"senha2", "brand-new"}}));
  EXPECT_EQ(set.status, 200);
  EXPECT_EQ(Login(c, l.email, l.password).body, "0");
  EXPECT_THAT(Login(c, l.email, "brand-new").body, StartsWith(l.id + "#"));
  // The old session ended with the change, and the link works once.
  EXPECT_EQ(l.client.Post("pegarProgresso.php", {{"idUsuario", l.id}}).body, "0");
  EXPECT_EQ(c.PostRaw("redefinirSenha.php", EncodeForm({{"token", token}, {"senha", "again-new"}, {"senha2", "again-new"}})).status, 400);
}

TEST_P(AccountsTest, StoredPasswordsAreArgon2idHashes) {
  auto l = NewLearner("Ana");
  auto c = server->Db().Acquire();
  auto row = c->QueryOne("SELECT password_hash, digest_hash FROM users WHERE email = ?", {l.email});
  ASSERT_TRUE(row);
  EXPECT_THAT(row->Text(0), StartsWith("$argon2id$v=19$m=19456,t=2,"));
  EXPECT_EQ(row->Text(0).find(l.password), std::string::npos);
  EXPECT_TRUE(row->IsNull(1));  // learners get no digest hash
}

MORAVEL_SERVER_BACKENDS(AccountsTest);

}  // namespace
}  // namespace moravel::server::test
