// Every script against missing fields, oversized fields, invalid UTF-8, repeated fields and
// injection strings: each gets the script's refusal, nothing is stored, and the server keeps
// serving.
#include <gmock/gmock.h>

#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

// One row of the table that drives the tests: how to call a script, what its refusal looks like
// and one valid request to spoil. The rows are filled by position, so the order of the members
// matters.
struct Script {
    std::string name;
    // True sends the fields as a query string, false as a POST body.
    bool get = false;
    // The exact body of the reply, "0" for most scripts and "-1" for the attempt upload.
    std::string refusal;
    // Whether the reply must carry the mark that the client reports as hadMark; it is compared on
    // every refusal.
    bool mark = false;
    std::map<std::string, std::string> fields;  // a valid request
    // Leaving one of these out is no error, but sending it broken still is.
    std::vector<std::string> optional;          // fields that may be left out
    // Free-text fields are not listed, because there a quote or a semicolon is ordinary text:
    // sign-up lists the email and type, but not the name or password.
    std::vector<std::string> structured;        // fields an injection string makes invalid
};

// Each string tries to leave a quoted value, a number or a bracket and go on as SQL.
const char* kInjections[] = {"' OR '1'='1", "1; DROP TABLE users; --", "1) OR (1=1", "\" OR \"\"=\"",
                             "0x27 UNION SELECT password_hash FROM users --"};

// Tables whose rows are data; login throttling and sessions are bookkeeping.
const char* kDataTables[] = {"users",
                             "classes",
                             "memberships",
                             "password_resets",
                             "progress",
                             "attempts",
                             "score_results",
                             "usage_events",
                             "analytics_records",
                             "mission_attempts",
                             "essay_draws",
                             "essay_attempts",
                             "review_assignments",
                             "reviews"};

class HostileInputTest : public ServerTest {
protected:
    // Built for a given learner, since the valid requests need an id, email and password that
    // exist. A new script is covered by both loops of the first test once it has a row here.
    std::vector<Script> Scripts(const Learner& l) {
        // Two scripts take the same device fields; the banner click adds only the link it came
        // from.
        const std::map<std::string, std::string> device = {{"userId", "dev-1"},        {"deviceModel", "Pixel"},
                                                           {"deviceName", "phone"},    {"deviceOS", "Android 14"},
                                                           {"deviceType", "Handheld"}, {"nativeLanguage", "Portuguese"},
                                                           {"fromApp", "3DMoravel"}};
        auto banner = device;
        banner["fromLink"] = "Banner";
        return {
            {"checarLogin_v3.php",
             false,
             "0",
             false,
             {{"email", l.email}, {"senha", l.password}, {"codigoTurma", ""}},
             {"codigoTurma"},
             {"email", "senha"}},
            {"cadastrarUsuario.php",
             false,
             "0",
             true,
             {{"nome", "Nova"}, {"email", "nova@school.test"}, {"senha", "segredo1"}, {"type", "3"}},
             {},
             {"email", "type"}},
            {"recuperarSenha.php", false, "0", false, {{"email", l.email}}, {}, {"email"}},
            {"pegarProgresso.php",
             false,
             "0",
             true,
             {{"idUsuario", l.id}, {"idModulo", "0"}, {"submodulo", "0"}},
             {"idModulo", "submodulo"},
             {"idUsuario"}},
            {"alterarProgresso.php",
             false,
             "0",
             false,
             {{"idUsuario", l.id}, {"idModulo", "3"}, {"submodulo", "c"}, {"valor", "1.0"}},
             {},
             {"idUsuario", "idModulo", "submodulo", "valor"}},
            {"getInfo.php", false, "0", false, {{"useremail", l.email}}, {}, {"useremail"}},
            {"enviarTelaGA.php", true, "0", false, {{"screen", "Help_Screen"}}, {}, {}},
            {"enviarEventoGA.php",
             true,
             "0",
             false,
             {{"evento", "language"}, {"paramName", "lang"}, {"paramValue", "PT"}},
             {},
             {}},
            {"insertUser_3DMoravel.php", false, "0", false, device, {}, {}},
            {"insertTalvexBannerClick.php", false, "0", false, banner, {}, {}},
            {"cadastrarTentativa.php",
             false,
             "-1",
             true,
             {{"idUsuario", l.id},
              {"idModulo", "3"},
              {"idTurma", ""},
              {"submodulo", "j"},
              {"tentativa", "1#V#1#0#2"},
              {"lang", "en"}},
             {"idTurma", "lang"},
             {"idUsuario", "idModulo", "idTurma", "submodulo", "tentativa"}},
            {"sendScore.php",
             false,
             "0",
             false,
             {{"useremail", l.email},
              {"answers", "1,2,3"},
              {"score", "0"},
              {"answers_is_correct", "x = 1 y = 2"},
              {"result", "Mitocôndria"},
              {"type", "quiz"}},
             {},
             {"useremail", "type"}},
            {"pegarQuestoesAvaliacao.php",
             false,
             "0",
             false,
             {{"idUsuario", l.id}, {"lang", "en"}},
             {"lang"},
             {"idUsuario"}},
            {"cadastrarTentativaAvaliacao.php",
             false,
             "0",
             false,
             {{"idUsuario", l.id}, {"idTurma", ""}, {"lang", "en"}, {"tentativa", "0#resposta||parte#30@1#outra#20"}},
             {"idTurma", "lang"},
             {"idUsuario", "idTurma", "tentativa"}},
            {"pegarAvaliacaoFila.php",
             false,
             "0",
             false,
             {{"idUsuario", l.id}, {"lang", "en"}},
             {"lang"},
             {"idUsuario"}},
            {"cadastrarCorrecao.php",
             false,
             "0",
             false,
             {{"idCorretor", l.id}, {"idAvaliacao", "1"}, {"correcao", "0#2||1||0@1#1||1||2"}},
             {},
             {"idCorretor", "idAvaliacao", "correcao"}},
            {"pegarStatusAvaliacao.php",
             false,
             "0",
             false,
             {{"idUsuario", l.id}, {"lang", "en"}},
             {"lang"},
             {"idUsuario"}},
            {"pegarNQuestoesCorrigidas.php", false, "0", false, {{"idUsuario", l.id}}, {}, {"idUsuario"}},
            {"cadastrarTentativaMissao.php",
             false,
             "0",
             false,
             {{"idUsuario", l.id},
              {"idTurma", ""},
              {"idMissao", "1"},
              {"progressoMissao", "0.40"},
              {"respostasMissao", "0#12#arrastou||#1@"},
              {"respostasTabuleiro", ""},
              {"lang", "pt"}},
             {"idTurma", "respostasTabuleiro", "lang"},
             {"idUsuario", "idTurma", "idMissao", "progressoMissao"}},
        };
    }

    // One total over all the data tables, so a row written to an unexpected table is noticed as
    // well.
    int64_t DataRows() {
        int64_t n = 0;
        for (const char* t : kDataTables) n += server->Count(t);
        return n;
    }

    // The body is already encoded and goes out as it is, which lets a test send escapes and
    // repeated fields that a map of fields could not express.
    Reply Send(Learner& l, const Script& s, const std::string& body) {
        return s.get ? l.client.Get(s.name + "?" + body) : l.client.PostRaw(s.name, body);
    }

    // Sends `body` and expects the refusal and no new data.
    void ExpectRefused(Learner& l, const Script& s, const std::string& body, const std::string& what) {
        // Counted afresh for each request, so a stray row is blamed on the request that stored it.
        const int64_t before = DataRows();
        auto r = Send(l, s, body);
        // Expectations rather than assertions: one script that fails does not hide the results of
        // the others, and the message names the script and the fault.
        EXPECT_EQ(r.body, s.refusal) << s.name << ": " << what;
        EXPECT_EQ(r.hadMark, s.mark) << s.name << ": " << what;
        EXPECT_EQ(DataRows(), before) << s.name << ": " << what;
    }
};

// Spoils one field at a time and leaves the rest valid, so a refusal can be traced to that field.
// The valid forms are sent only at the end.
TEST_P(HostileInputTest, EveryScriptRefusesBrokenFieldsAndStoresNothing) {
    auto l = NewLearner("Ana");
    for (const auto& s : Scripts(l)) {
        for (const auto& [name, value] : s.fields) {
            // Being optional excuses a field only from the missing-field case; the encoding, size
            // and repetition cases below apply to it all the same.
            const bool optional = std::find(s.optional.begin(), s.optional.end(), name) != s.optional.end();
            if (!optional) {
                auto without = s.fields;
                without.erase(name);
                ExpectRefused(l, s, EncodeForm(without), "missing " + name);
            }
            // The bad bytes follow the valid value, so a check that stopped at the start of the
            // field would let them through.
            for (const std::string bad : {"\xC3\x28", "ok\xFF", "\xED\xA0\x80", "\xC0\xAF"}) {
                auto broken = s.fields;
                // For an id of 7 the field becomes "7" and then the bad bytes, which also must not
                // be read as plain 7.
                broken[name] = value + bad;
                ExpectRefused(l, s, EncodeForm(broken), "invalid UTF-8 in " + name);
            }
            // The filler is plain ASCII, so the encoding can't be the reason for the refusal. A
            // POST field gets 307,200 bytes and a query field 4,096, which leaves room for the
            // rest of an 8,192-byte line.
            auto huge = s.fields;
            // Past the field's limit; a query also stays within the library's 8 KiB request line.
            huge[name] = std::string(s.get ? 4 * 1024 : 300 * 1024, 'x');
            ExpectRefused(l, s, EncodeForm(huge), "oversized " + name);
            // The form before it is complete and valid, so a script that simply took the first of
            // the two values would accept the request.
            ExpectRefused(l, s, EncodeForm(s.fields) + "&" + name + "=again", "repeated " + name);
        }
        // Here the string replaces the whole value. It is valid UTF-8 and short, so only the
        // field's own format can rule it out.
        for (const auto& name : s.structured)
            for (const char* inj : kInjections) {
                auto injected = s.fields;
                injected[name] = inj;
                ExpectRefused(l, s, EncodeForm(injected), std::string("injection in ") + name + ": " + inj);
            }
        // Neither escape can be decoded: "zz" is not hexadecimal, and "%4" ends one digit short.
        ExpectRefused(l, s, "a=%zz&b=%4", "broken escapes");
    }
    // A body past the library's own cap is cut off with the refusal too.
    auto big = l.client.PostRaw("cadastrarTentativa.php", std::string(5 * 1024 * 1024, 'x'));
    // This is the attempt script's own refusal, so the client gets a reply it knows even when the
    // body was never read to its end.
    EXPECT_EQ(big.body, "-1");
    // So is a request line past 8 KiB (the usage reports are GETs).
    const int64_t before = DataRows();
    // 414 is the HTTP status for a request target that is too long; the 20,000 characters are well
    // over twice the limit.
    EXPECT_EQ(l.client.Get("enviarTelaGA.php?screen=" + std::string(20000, 'x')).status, 414);
    EXPECT_EQ(DataRows(), before);
    // The valid form of each script is accepted (the queue and review scripts, and the
    // progress download before any progress, rightly answer "0" here; their own tests cover them).
    for (const auto& s : Scripts(l)) {
        if (s.name == "pegarProgresso.php" || s.name == "pegarAvaliacaoFila.php" || s.name == "cadastrarCorrecao.php" ||
            s.name == "pegarNQuestoesCorrigidas.php")
            continue;
        // The same form that was spoiled above, now untouched. If it were refused too, the
        // refusals above would prove nothing about the broken fields.
        auto r = Send(l, s, EncodeForm(s.fields));
        EXPECT_NE(r.body, s.refusal) << s.name << " refused its valid form";
        EXPECT_EQ(r.status, 200) << s.name;
    }
    // The server still serves, and every table is still there.
    EXPECT_THAT(Login(l.client, l.email, l.password).body, ::testing::StartsWith(l.id + "#"));
    // A count is never below zero; the point is that the query still finds each table, after
    // strings that tried to drop one.
    for (const char* t : kDataTables) EXPECT_GE(server->Count(t), 0) << t;
}

// The other half of the rule for injection strings: where any text is allowed they are accepted,
// and must come back from the database unchanged.
TEST_P(HostileInputTest, InjectionStringsInFreeTextAreStoredAsText) {
    auto l = NewLearner("Ana");
    for (const char* inj : kInjections)
        EXPECT_EQ(l.client.Get("enviarTelaGA.php?" + EncodeForm({{"screen", inj}})).body, "1");
    auto c = server->Db().Acquire();
    // Ordered by id, the rows come back in the order they were sent, so they can be compared with
    // the array by index.
    auto rows = c->Query("SELECT name FROM usage_events ORDER BY id");
    // An assertion, because the loop below indexes the array by row and must not run past its end.
    ASSERT_EQ(rows.size(), std::size(kInjections));
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Text(0), kInjections[i]);
    // Ana is still the only user, so none of the strings ran as a statement against that table.
    EXPECT_EQ(server->Count("users"), 1);
}

MORAVEL_SERVER_BACKENDS(HostileInputTest);

}  // namespace
}  // namespace moravel::server::test
