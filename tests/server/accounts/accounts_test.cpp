// Sign-up, login with and without a class code, sessions, throttling and password recovery.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "accounts/sessions.h"
#include "core/crypto.h"

#include "support/raw_http.h"
#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

// Each test drives a running server over HTTP and judges it mainly by the short text body, because
// most refusals arrive as "0" and not as an error status. Expiry and throttling are tested by
// moving server->Clock() forward, so no test has to sleep.
class AccountsTest : public ServerTest {
protected:
    // A login from another client address (any 127.0.0.x).
    std::string LoginFrom(const std::string& source, const std::string& email, const std::string& password) {
        // The empty codigoTurma makes this a login without a class. Only the body is returned, so
        // the session cookie is dropped and a caller learns just whether the login was accepted.
        return PostFrom(server->Port(), source, server->Config().basePath + "checarLogin_v3.php",
                        EncodeForm({{"email", email}, {"senha", password}, {"codigoTurma", ""}}))
            .body;
    }
};

TEST_P(AccountsTest, SignUpRepliesAfterAMarkAndRefusesWhatItCannotStore) {
    auto c = server->NewClient();
    auto ok = c.Post("cadastrarUsuario.php",
                     {{"nome", "João Silva"}, {"email", "Joao@School.test"}, {"senha", "segredo1"}, {"type", "3"}});
    EXPECT_TRUE(ok.hadMark);
    EXPECT_EQ(ok.body, "1");
    // The e-mail is compared without letter case.
    EXPECT_EQ(c.Post("cadastrarUsuario.php",
                     {{"nome", "Other"}, {"email", "joao@school.TEST"}, {"senha", "segredo2"}, {"type", "3"}})
                  .body,
              "email");
    // Each row breaks one rule and keeps the other fields acceptable, so a "0" can be put down to
    // that rule. No row's address is registered, which rules out the "email" reply for a
    // duplicate.
    struct Case {
        const char* what;
        std::map<std::string, std::string> fields;
    } refused[] = {
        {"professor type", {{"nome", "Eve"}, {"email", "eve@school.test"}, {"senha", "segredo1"}, {"type", "2"}}},
        {"no dot in domain", {{"nome", "Eve"}, {"email", "eve@school"}, {"senha", "segredo1"}, {"type", "3"}}},
        {"reply separator in name",
         {{"nome", "Eve#2"}, {"email", "eve@school.test"}, {"senha", "segredo1"}, {"type", "3"}}},
        {"short password", {{"nome", "Eve"}, {"email", "eve@school.test"}, {"senha", "abc"}, {"type", "3"}}},
        {"missing type", {{"nome", "Eve"}, {"email", "eve@school.test"}, {"senha", "segredo1"}}},
    };
    for (const auto& r : refused) {
        auto reply = c.Post("cadastrarUsuario.php", r.fields);
        EXPECT_TRUE(reply.hadMark) << r.what;
        EXPECT_EQ(reply.body, "0") << r.what;
    }
    // Only João's row may exist: the duplicate and the five refused posts must not leave a partly
    // stored user behind.
    EXPECT_EQ(server->Count("users"), 1);
}

TEST_P(AccountsTest, LoginRepliesWithTheUserAndTheClassItNames) {
    const std::string code = NewClass("Turma A");
    auto l = NewLearner("Ana");
    auto c = server->NewClient();
    auto plain = Login(c, l.email, l.password);
    EXPECT_FALSE(plain.hadMark);
    // The fields are separated by '#': the id, the type 3, two empty fields, then the name. The
    // empty fields must stay, since a client that counts separators would otherwise read the name
    // from the wrong place.
    EXPECT_EQ(plain.body, l.id + "#3###Ana");
    // The code is read without letter case; the reply gains the class id and name.
    std::string lower = code;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
    auto withClass = Login(c, l.email, l.password, lower);
    EXPECT_EQ(withClass.body, l.id + "#3###Ana#" + std::to_string(ClassIdOf(code)) + "#Turma A");
    // The password is right here, so an unknown code has a reply of its own. A wrong password and
    // an unknown e-mail below both give "0", so the reply does not tell which of the two was
    // wrong.
    EXPECT_EQ(Login(c, l.email, l.password, "NOSUCHCD").body, "class error");
    EXPECT_EQ(Login(c, l.email, "wrong-password").body, "0");
    EXPECT_EQ(Login(c, "nobody@school.test", l.password).body, "0");
    // The one login with a valid code enrolled the learner. The logins without a code, with an
    // unknown code or with bad credentials must add no membership.
    EXPECT_EQ(server->Count("memberships"), 1);
}

TEST_P(AccountsTest, LoginSetsARandomHttpOnlySessionCookie) {
    auto l = NewLearner("Ana");
    auto c = server->NewClient();
    auto first = Login(c, l.email, l.password);
    // MatchesRegex compares the whole string, so the closing ".*" is needed to let other
    // attributes stand around HttpOnly. The token is 64 lowercase hex digits, which is 32 bytes.
    EXPECT_THAT(first.setCookie,
                MatchesRegex("moravel_session=[0-9a-f]{64}; Path=/Moravel/webservices/; .*HttpOnly.*"));
    // The same client logs in again while it still holds the first cookie, so this also checks
    // that a login issues a new token instead of keeping the one it was sent.
    auto second = Login(c, l.email, l.password);
    EXPECT_NE(first.setCookie, second.setCookie);
    // A failed login sets no cookie.
    EXPECT_EQ(Login(c, l.email, "nope-nope").setCookie, "");
}

TEST_P(AccountsTest, UserDataNeedsTheSessionOfThatUser) {
    auto ana = NewLearner("Ana");
    auto bia = NewLearner("Bia");
    const std::map<std::string, std::string> anaProgress = {
        {"idUsuario", ana.id}, {"idModulo", "0"}, {"submodulo", "0"}};
    // An empty history also reads as "0", the same as a refusal. That is why a value is stored
    // next: only then does a "0" for another session mean that it was refused.
    EXPECT_EQ(ana.client.Post("pegarProgresso.php", anaProgress).body, "0");
    ASSERT_EQ(ana.client
                  .Post("alterarProgresso.php",
                        {{"idUsuario", ana.id}, {"idModulo", "4"}, {"submodulo", "c"}, {"valor", "1.0"}})
                  .body,
              "1");
    // The stored "1.0" comes back as "1", so values are compared in the form the server prints,
    // not in the form they were sent.
    EXPECT_EQ(ana.client.Post("pegarProgresso.php", anaProgress).body, "4#c#1");
    // Bia's session naming Ana, or no session at all, is refused like a bad request.
    EXPECT_EQ(bia.client.Post("pegarProgresso.php", anaProgress).body, "0");
    EXPECT_EQ(bia.client
                  .Post("alterarProgresso.php",
                        {{"idUsuario", ana.id}, {"idModulo", "5"}, {"submodulo", "c"}, {"valor", "1.0"}})
                  .body,
              "0");
    auto anonymous = server->NewClient();
    EXPECT_EQ(anonymous.Post("pegarProgresso.php", anaProgress).body, "0");
    auto forged = server->NewClient();
    // The forged token has the length and the characters of a real one, so it has to be refused
    // because no such session exists and not merely for its shape.
    forged.Cookies()["moravel_session"] = std::string(64, 'a');
    EXPECT_EQ(forged.Post("pegarProgresso.php", anaProgress).body, "0");
    // Only Ana's own write was stored; Bia's attempt on module 5 must not have left a row under
    // Ana's id.
    EXPECT_EQ(server->Count("progress"), 1);
}

TEST_P(AccountsTest, SessionsExpire) {
    auto ana = NewLearner("Ana");
    const std::map<std::string, std::string> f = {{"idUsuario", ana.id}};
    EXPECT_EQ(ana.client.Post("pegarNQuestoesCorrigidas.php", f).body, "0");
    // This write proves that the session works before the clock moves. The check after expiry is a
    // write too, because a read could answer "0" simply for having nothing to show.
    ASSERT_EQ(ana.client
                  .Post("alterarProgresso.php",
                        {{"idUsuario", ana.id}, {"idModulo", "4"}, {"submodulo", "c"}, {"valor", "1.0"}})
                  .body,
              "1");
    // One second past the configured lifetime, so the result does not depend on whether the last
    // second itself still counts.
    server->Clock().Advance(server->Config().sessionSeconds + 1);
    EXPECT_EQ(ana.client
                  .Post("alterarProgresso.php",
                        {{"idUsuario", ana.id}, {"idModulo", "5"}, {"submodulo", "c"}, {"valor", "1.0"}})
                  .body,
              "0");
}

// Guesses from addresses the account has never logged in from: a burst of them is checked,
// then one per drain interval; while the count is full even the right password is refused.
TEST_P(AccountsTest, GuessingAnAccountIsSlowedToAFewTriesAMinute) {
    auto l = NewLearner("Ana");
    const auto& t = server->Config().throttle;
    auto login = [&](const std::string& from, const std::string& password) {
        return LoginFrom(from, l.email, password);
    };
    // These wrong passwords fill the account's count exactly. ASSERT stops the test at the first
    // unexpected reply, since the later steps rely on a full count.
    for (int i = 0; i < t.accountGuesses; ++i) ASSERT_EQ(login("127.0.0.2", "wrong-pass"), "0");
    EXPECT_EQ(login("127.0.0.3", l.password), "0");
    server->Clock().Advance(t.accountDrainSeconds);
    EXPECT_EQ(login("127.0.0.2", "wrong-pass"), "0");  // the one guess that drained away
    EXPECT_EQ(login("127.0.0.3", l.password), "0");
    server->Clock().Advance(t.accountDrainSeconds);
    // The second interval frees one more place and the right password takes it. The refused login
    // just before must not have added to the count, or a single interval would not be enough here.
    EXPECT_THAT(login("127.0.0.3", l.password), StartsWith(l.id + "#"));
}

TEST_P(AccountsTest, GuessesFromElsewhereNeverKeepTheOwnerOutAtTheirUsualAddress) {
    auto l = NewLearner("Ana");  // logged in from 127.0.0.1, now a usual address of the account
    const auto& t = server->Config().throttle;
    // One interval per round frees a single place, which the next round's guesses fill again. The
    // owner therefore gets in three times while the count for strange addresses is full, not
    // because it has drained.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < t.accountGuesses; ++i) LoginFrom("127.0.0.9", l.email, "wrong-pass");
        EXPECT_EQ(LoginFrom("127.0.0.9", l.email, l.password), "0") << round;
        EXPECT_THAT(LoginFrom("127.0.0.1", l.email, l.password), StartsWith(l.id + "#")) << round;
        server->Clock().Advance(t.accountDrainSeconds);
    }
    // The owner's own mistakes there are slowed the same way, on a count of their own.
    for (int i = 0; i < t.accountGuesses; ++i) LoginFrom("127.0.0.1", l.email, "wrong-pass");
    // The right password is now refused even at the usual address, so knowing an address gives it
    // a separate count and not an exemption. One drain interval lets the owner in again.
    EXPECT_EQ(LoginFrom("127.0.0.1", l.email, l.password), "0");
    server->Clock().Advance(t.accountDrainSeconds);
    EXPECT_THAT(LoginFrom("127.0.0.1", l.email, l.password), StartsWith(l.id + "#"));
}

// A school behind one address: failures on other accounts slow new faces there for a moment,
// never the learners who have logged in from it before.
TEST_P(AccountsTest, FailuresOnOtherAccountsDoNotBlockTheLearnersAnAddressKnows) {
    auto ana = NewLearner("Ana");
    auto bea = NewLearner("Bea");
    const auto& t = server->Config().throttle;
    ASSERT_THAT(LoginFrom("127.0.0.5", ana.email, ana.password), StartsWith(ana.id + "#"));
    // Every guess names a different account, so no account's own count fills up and only the count
    // of the address does. The five tries beyond the limit must not lengthen the wait: one
    // addressDrainSeconds is still enough for Bea.
    for (int i = 0; i < t.addressGuesses + 5; ++i)
        LoginFrom("127.0.0.5", "guess" + std::to_string(i) + "@school.test", "whatever1");
    EXPECT_THAT(LoginFrom("127.0.0.5", ana.email, ana.password), StartsWith(ana.id + "#"));
    EXPECT_EQ(LoginFrom("127.0.0.5", bea.email, bea.password), "0");
    server->Clock().Advance(t.addressDrainSeconds);
    EXPECT_THAT(LoginFrom("127.0.0.5", bea.email, bea.password), StartsWith(bea.id + "#"));
}

TEST_P(AccountsTest, RecoveryMailsASingleUseLinkThatSetsANewPassword) {
    auto l = NewLearner("Ana");
    auto c = server->NewClient();
    EXPECT_EQ(c.Post("recuperarSenha.php", {{"email", l.email}}).body, "1");
    // Unknown e-mails get the same reply and no mail.
    EXPECT_EQ(c.Post("recuperarSenha.php", {{"email", "nobody@school.test"}}).body, "1");
    std::vector<std::filesystem::path> mails;
    for (const auto& e : std::filesystem::directory_iterator(server->Outbox())) mails.push_back(e.path());
    // Two requests were made and one mail is expected, which shows that the unknown address
    // produced none. It also guards the mails[0] below.
    ASSERT_EQ(mails.size(), 1u);
    std::ifstream f(mails[0]);
    const std::string mail((std::istreambuf_iterator<char>(f)), {});
    EXPECT_THAT(mail, HasSubstr("To: " + l.email));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(mail, m, std::regex("redefinirSenha\\.php\\?token=([0-9a-f]{64})")));
    const std::string token = m[1];

    // Opening the link only shows the form. It must not use up the token, because the post that
    // follows still needs it.
    EXPECT_EQ(c.Get("redefinirSenha.php?token=" + token).status, 200);
    auto set = c.PostRaw("redefinirSenha.php",
                         EncodeForm({{"token", token}, {"senha", "brand-new"}, {"senha2", "brand-new"}}));
    EXPECT_EQ(set.status, 200);
    EXPECT_EQ(Login(c, l.email, l.password).body, "0");
    EXPECT_THAT(Login(c, l.email, "brand-new").body, StartsWith(l.id + "#"));
    // The old session ended with the change, and the link works once.
    EXPECT_EQ(l.client.Post("pegarProgresso.php", {{"idUsuario", l.id}}).body, "0");
    // The new passwords match and are as long as the accepted ones, so the 400 comes from the
    // spent token and not from the form's contents.
    EXPECT_EQ(
        c.PostRaw("redefinirSenha.php", EncodeForm({{"token", token}, {"senha", "again-new"}, {"senha2", "again-new"}}))
            .status,
        400);
}

TEST_P(AccountsTest, AResetLinkPostedByManyClientsAtOnceSetsThePasswordOnce) {
    auto l = NewLearner("Ana");
    auto c = server->NewClient();
    ASSERT_EQ(c.Post("recuperarSenha.php", {{"email", l.email}}).body, "1");
    std::string mail;
    // A single recovery was requested on a fresh server, so the outbox holds one mail and the loop
    // ends with its text.
    for (const auto& e : std::filesystem::directory_iterator(server->Outbox()))
        mail = std::string((std::istreambuf_iterator<char>(std::ifstream(e.path()).rdbuf())), {});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(mail, m, std::regex("token=([0-9a-f]{64})")));
    const std::string token = m[1];
    constexpr int kClients = 20;
    // Sized before the threads start, so each thread writes only its own element. The vector never
    // reallocates and needs no lock, and it is read only after all the threads are joined.
    std::vector<int> status(kClients);
    std::vector<std::thread> posts;
    for (int i = 0; i < kClients; ++i)
        posts.emplace_back([&, i] {
            auto own = server->NewClient();
            // A different password for each client makes it possible to tell afterwards whose post
            // really took effect.
            const std::string pass = "new-pass-" + std::to_string(i);
            status[i] =
                own.PostRaw("redefinirSenha.php", EncodeForm({{"token", token}, {"senha", pass}, {"senha2", pass}}))
                    .status;
        });
    for (auto& t : posts) t.join();
    int accepted = -1, count = 0;
    for (int i = 0; i < kClients; ++i)
        if (status[i] == 200) ++count, accepted = i;
    // This must be an ASSERT: with no accepted post, accepted would still be -1 and the logins
    // below would test a password that nobody sent.
    ASSERT_EQ(count, 1);
    // The password is the one of the post that was accepted.
    EXPECT_THAT(Login(c, l.email, "new-pass-" + std::to_string(accepted)).body, StartsWith(l.id + "#"));
    // The next client's password stands for the losing posts. The modulo keeps the index in range:
    // if client 19 won, client 0 is tried.
    EXPECT_EQ(Login(c, l.email, "new-pass-" + std::to_string((accepted + 1) % kClients)).body, "0");
}

// Inside single quotes the shell takes every character literally except the quote itself. Each
// quote therefore closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char ch : s) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

TEST_P(AccountsTest, CreateProfessorOnAnExistingAccountEndsItsSessions) {
    const int64_t id = NewProfessor("rosa@school.test", "Rosa", "rosa-pass");
    auto app = server->NewClient();
    ASSERT_THAT(Login(app, "rosa@school.test", "rosa-pass").body, StartsWith(std::to_string(id) + "#"));
    // A second session of the same professor, opened by the browser sign-in, which takes the MD5
    // hex of the password and answers with a redirect. Both kinds of session have to end later.
    auto browser = server->NewClient();
    ASSERT_EQ(
        browser.Get("autenticarUsuario.php?idUsuario=" + std::to_string(id) + "&senha=" + Md5Hex("rosa-pass")).status,
        303);
    // Both sessions are used once before the change, so that the refusals below cannot come from
    // sessions that never worked.
    ASSERT_EQ(browser.Get("professor/").status, 200);
    ASSERT_EQ(app.Post("pegarProgresso.php", {{"idUsuario", std::to_string(id)}}).status, 200);

    // The command reads the password from standard input. The doubled backslash leaves \n for the
    // shell's printf to turn into the line end. The database location is quoted because it may
    // hold characters that are special to the shell.
    const std::string cmd = "printf 'changed-pass\\n' | " + std::string(MORAVEL_SERVER_BIN) +
                            " create-professor --db " + ShellQuote(server->Config().database) +
                            " --email rosa@school.test --name Rosa >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Another process ended them; this one notices once its short memory of sessions lapses.
    server->Clock().Advance(kSessionCacheSeconds + 1);
    EXPECT_EQ(browser.Get("professor/").status, 403);
    EXPECT_EQ(app.Post("alterarProgresso.php",
                       {{"idUsuario", std::to_string(id)}, {"idModulo", "4"}, {"submodulo", "c"}, {"valor", "1.0"}})
                  .body,
              "0");
    EXPECT_EQ(Login(app, "rosa@school.test", "rosa-pass").body, "0");
    EXPECT_THAT(Login(app, "rosa@school.test", "changed-pass").body, StartsWith(std::to_string(id) + "#"));
}

TEST_P(AccountsTest, SigningOutEndsThatSessionOnly) {
    auto l = NewLearner("Ana");
    auto phone = server->NewClient();
    ASSERT_THAT(Login(phone, l.email, l.password).body, StartsWith(l.id + "#"));
    // The token is copied before signing out, because the reply's Max-Age=0 makes the client drop
    // its cookie and the ended token could not be sent again.
    const std::string token = l.client.Cookies()["moravel_session"];
    auto bye = l.client.Post("encerrarSessao.php", {{"idUsuario", l.id}});
    EXPECT_EQ(bye.body, "1");
    EXPECT_THAT(bye.setCookie, HasSubstr("Max-Age=0"));
    auto change = [&](Client& c) {
        return c
            .Post("alterarProgresso.php",
                  {{"idUsuario", l.id}, {"idModulo", "4"}, {"submodulo", "c"}, {"valor", "1.0"}})
            .body;
    };
    // Ended on the server, not just forgotten by the client; the other device stays signed in.
    auto stale = server->NewClient();
    stale.Cookies()["moravel_session"] = token;
    EXPECT_EQ(change(stale), "0");
    // Ending a session that has already ended is refused like any other request without a valid
    // session.
    EXPECT_EQ(stale.Post("encerrarSessao.php", {{"idUsuario", l.id}}).body, "0");
    EXPECT_EQ(change(phone), "1");
}

TEST_P(AccountsTest, ANewSqliteFileIsOwnerOnly) {
    if (GetParam() != Backend::Sqlite) GTEST_SKIP() << "a SQLite matter";
    // Drops the "sqlite:" prefix, which is seven characters long, to leave the plain file path.
    const std::string path = server->Config().database.substr(7);
    // The mask keeps the nine permission bits, which must equal 0600: the file holds password
    // hashes, so group and others get no access.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_P(AccountsTest, StoredPasswordsAreArgon2idHashes) {
    auto l = NewLearner("Ana");
    auto c = server->Db().Acquire();
    auto row = c->QueryOne("SELECT password_hash, digest_hash FROM users WHERE email = ?", {l.email});
    ASSERT_TRUE(row);
    // The prefix fixes the algorithm and the cost: 19456 KiB of memory and two passes. Changing
    // the cost the server hashes with means changing this line as well.
    EXPECT_THAT(row->Text(0), StartsWith("$argon2id$v=19$m=19456,t=2,"));
    EXPECT_EQ(row->Text(0).find(l.password), std::string::npos);
    EXPECT_TRUE(row->IsNull(1));  // learners get no digest hash
}

// TEST_P bodies run only when they are instantiated with parameters. Here GetParam() is the
// storage backend, which the SQLite file test uses to skip itself elsewhere.
MORAVEL_SERVER_BACKENDS(AccountsTest);

}  // namespace
}  // namespace moravel::server::test
