// The professor's class overview, chart, CSV and languages over HTTP, with learners whose
// progress, attempts and essays are made through the app's scripts.
#include <gmock/gmock.h>

#include "support/bank_records.h"
#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Adds to the professor fixture the learner actions these tests need. Progress, Attempt, Essays
// and Review post to the app's scripts with the learner's own client; StoredGrade writes a row to
// the database instead. The tests make the data first, then read it back through `prof`, the
// signed-in client.
class ClassOverviewTest : public ProfessorClassTest {
protected:
    // Returns void because ASSERT_EQ returns from the function on failure. That leaves only this
    // helper: the calling test runs on, with the failure recorded.
    static void Progress(Learner& l, int module, const char* kind, const char* value) {
        ASSERT_EQ(
            l.client
                .Post(
                    "alterarProgresso.php",
                    {{"idUsuario", l.id}, {"idModulo", std::to_string(module)}, {"submodulo", kind}, {"valor", value}})
                .status,
            200);
    }
    // Gives back the reply body unparsed: the tests here expect "1" for a challenge and the grade,
    // such as "66.67", for an assessment.
    static std::string Attempt(Learner& l, int module, const char* kind, const std::string& record) {
        return l.client
            .Post(
                "cadastrarTentativa.php",
                {{"idUsuario", l.id}, {"idModulo", std::to_string(module)}, {"submodulo", kind}, {"tentativa", record}})
            .body;
    }
    // Bypasses the attempt script, so a test can set a grade without a bank or a record of
    // answers. The row is stamped with the server's manual clock, not the real time.
    void StoredGrade(const Learner& l, int module, double grade) {
        auto db = server->Db().Acquire();
        db->Query("INSERT INTO progress(user_id, module, kind, value, updated_at) VALUES (?, ?, 'a', ?, ?)",
                  {std::stoll(l.id), int64_t{module}, grade, server->Clock().Now()});
    }
    // One submission of two essays: '@' separates the entries, '#' the fields inside one.
    static std::string Essays(Learner& l) {
        return l.client
            .Post("cadastrarTentativaAvaliacao.php", {{"idUsuario", l.id}, {"tentativa", "0#texto#10@1#outro#20"}})
            .body;
    }
    // Reviews the next essays in the queue with the given levels per question ("2||1||1").
    static std::string Review(Learner& l, const std::string& q1, const std::string& q2) {
        // The id to correct is known only from the queue reply, up to its first '@', so this must
        // come before the correction is posted.
        auto q = l.client.Post("pegarAvaliacaoFila.php", {{"idUsuario", l.id}});
        return l.client
            .Post("cadastrarCorrecao.php", {{"idCorretor", l.id},
                                            {"idAvaliacao", q.body.substr(0, q.body.find('@'))},
                                            {"correcao", "0#" + q1 + "@1#" + q2}})
            .body;
    }
};

// The challenge bar counts solved challenges only; the final assessment is in the table and
// the CSV; not-done entries read "-".
TEST_P(ClassOverviewTest, ChartTableAndCsvCountWhatTheLegendSays) {
    auto ana = NewLearner("Ana", code), bia = NewLearner("Bia", code), caio = NewLearner("Caio", code);
    ASSERT_EQ(Attempt(ana, 2, "d", "648#x#1#5"), "1");  // solved
    Progress(bia, 2, "d", "0.0");                       // only opened
    Progress(caio, 2, "d", "0.0");
    // Final-assessment grades as the progress download holds them (module 14 has no bank here).
    StoredGrade(ana, 14, 66.67);
    StoredGrade(bia, 14, 100);

    auto page = prof->Get("professor/class?id=" + classId);
    ASSERT_EQ(page.status, 200);
    EXPECT_THAT(page.body, HasSubstr("2 Plasma membrane, Challenge solved: 1 of 3"));
    EXPECT_THAT(page.body, HasSubstr("Final assessment"));
    EXPECT_THAT(page.body, HasSubstr("<td class=\"num fail\">66.67</td>"));  // failing, marked
    EXPECT_THAT(page.body, HasSubstr("<td class=\"num\">100</td>"));
    EXPECT_THAT(page.body, HasSubstr("<td class=\"num\">-</td>"));
    EXPECT_THAT(page.body, Not(HasSubstr("<td></td>")));
    // Cuts out just the opening svg tag, from "<svg" up to its '>', so widths of the shapes inside
    // do not affect the check.
    const std::string svg =
        page.body.substr(page.body.find("<svg"), page.body.find('>', page.body.find("<svg")) - page.body.find("<svg"));
    // The leading space keeps an attribute such as stroke-width from matching.
    EXPECT_THAT(svg, Not(HasSubstr(" width=")));  // scaled by the page, not a fixed size

    auto detail = prof->Get("professor/class?id=" + classId + "&view=detail").body;
    EXPECT_THAT(detail, HasSubstr("<td>solved</td>"));
    EXPECT_THAT(detail, HasSubstr("<td>opened</td>"));
    EXPECT_THAT(detail, HasSubstr("<th colspan=\"4\">13 Cell signalling</th>"));

    auto csv = prof->Get("professor/class.csv?id=" + classId);
    ASSERT_EQ(csv.status, 200);
    EXPECT_TRUE(csv.hadMark);
    const std::string header = csv.body.substr(0, csv.body.find("\r\n"));
    EXPECT_THAT(header, ::testing::StartsWith("id,\"Learner\",email,\"Course %\",\"Modules passed\","
                                              "\"2 Plasma membrane: Content read\",\"2 Plasma membrane: Challenge\","));
    EXPECT_THAT(header, HasSubstr(",\"13 Cell signalling: Assessment\",\"Final assessment\","));
    // By the header's columns: 3.4 for the course, 0 modules passed, content read left empty, and
    // 1 for the solved challenge. 3.4 is 2 / 59 as a percentage.
    EXPECT_THAT(csv.body, HasSubstr(ana.id + ",\"Ana\",\"" + ana.email + "\",3.4,0,,1,"));
    EXPECT_THAT(csv.body, HasSubstr(",66.67,0,,0,0,"));
}

TEST_P(ClassOverviewTest, CsvFollowsTheLanguageAndStaysFormulaSafe) {
    auto evil = NewLearner("=HYPERLINK(\"x\")", code);
    ASSERT_EQ(Attempt(evil, 2, "a", HonestRecord("a", 2, {true, true, false})), "66.67");
    // Spanish from the browser first: the "lang=" switch is remembered afterwards.
    for (auto [query, headers] :
         {std::pair{std::string(""), std::map<std::string, std::string>{{"Accept-Language", "es-ES,es;q=0.9"}}},
          {std::string("&lang=pt"), std::map<std::string, std::string>{}}}) {
        auto csv = prof->Get("professor/class.csv?id=" + classId + query, headers);
        ASSERT_EQ(csv.status, 200) << query;
        EXPECT_TRUE(csv.hadMark);
        // Fields are separated by ';' here, since the comma is the decimal mark in both languages.
        EXPECT_THAT(csv.body, HasSubstr(query.empty() ? "\"2 Membrana plasmática: Evaluación\";"
                                                      : "\"2 Membrana plasmática: Avaliação\";"));
        // The apostrophe in front makes a spreadsheet show the name as text rather than evaluate
        // it as a formula; the quotes inside are doubled, as CSV requires.
        EXPECT_THAT(csv.body, HasSubstr(";\"'=HYPERLINK(\"\"x\"\")\";"));
        EXPECT_THAT(csv.body, HasSubstr(";66,67;"));  // decimal comma
        EXPECT_THAT(csv.body, Not(HasSubstr("66.67")));
    }
}

// Two reviews of 100 and 58.33... (7 of 12 levels): the grade is the exact mean, 79.17, in
// the status reply, the class page and the CSV.
TEST_P(ClassOverviewTest, EssayGradeIsTheExactMeanOfTheReviewScores) {
    auto ana = NewLearner("Ana", code), bia = NewLearner("Bia", code), caio = NewLearner("Caio", code);
    ASSERT_EQ(Essays(ana), "1");
    // Ana's is the only submission at this point, so both reviewers get hers from the queue. Bia
    // and Caio must send their own afterwards, or the queue could hand out one of those.
    ASSERT_EQ(Review(bia, "2||2||2", "2||2||2"), "1");
    // 2 + 1 + 1 + 1 + 1 + 1 is 7 out of 6 x 2; the mean (100 + 58.333) / 2 is 79.1667, shown as
    // 79.17.
    ASSERT_EQ(Review(caio, "2||1||1", "1||1||1"), "1");
    ASSERT_EQ(Essays(bia), "1");
    ASSERT_EQ(Essays(caio), "1");
    EXPECT_THAT(ana.client.Post("pegarStatusAvaliacao.php", {{"idUsuario", ana.id}, {"lang", "en"}}).body,
                ::testing::StartsWith("2#79.17#"));
    EXPECT_THAT(prof->Get("professor/class?id=" + classId).body, HasSubstr("grade 79.17"));
    EXPECT_THAT(prof->Get("professor/class.csv?id=" + classId).body, HasSubstr(",79.17,2,"));
}

// The hardest module is the one whose graded results fail most often, among modules with at
// least three results; a module with one failing result is not enough.
TEST_P(ClassOverviewTest, TheModuleWithTheMostFailingResultsIsFlaggedHardest) {
    auto ana = NewLearner("Ana", code), bia = NewLearner("Bia", code), caio = NewLearner("Caio", code);
    EXPECT_THAT(prof->Get("professor/class?id=" + classId).body, Not(HasSubstr("hardest-module")));
    // Module 2 fails 2 of 3 and module 3 fails 1 of 3 (the 60). Module 5 fails 1 of 1, the highest
    // share, but has too few results to count.
    StoredGrade(ana, 2, 50);
    StoredGrade(bia, 2, 50);
    StoredGrade(caio, 2, 100);
    StoredGrade(ana, 3, 60);
    StoredGrade(bia, 3, 100);
    StoredGrade(caio, 3, 100);
    StoredGrade(ana, 5, 10);
    const std::string page = prof->Get("professor/class?id=" + classId).body;
    EXPECT_THAT(page, HasSubstr("<p id=\"hardest-module\"><b>Hardest module:</b> <a href=\"module?class=" + classId +
                                "&amp;m=2\">2 Plasma membrane</a> &middot; <span class=\"flag\">2 of 3 graded results "
                                "below 70</span></p>"));
    EXPECT_THAT(page, HasSubstr("<li class=\"hard\"><a href=\"module?class=" + classId + "&amp;m=2\">"));
    // The first and the last match being at the same place means exactly one list item is marked.
    EXPECT_EQ(page.find("<li class=\"hard\">"), page.rfind("<li class=\"hard\">"));
    EXPECT_THAT(prof->Get("professor/class?id=" + classId + "&lang=pt").body, HasSubstr("<b>Módulo mais difícil:</b>"));
}

TEST_P(ClassOverviewTest, LanguageComesFromTheSwitchTheCookieOrTheBrowser) {
    struct Case {
        std::string query;
        std::map<std::string, std::string> headers;
        const char* expected;
        const char* lang;
    };
    // Order matters: the switch is remembered in the client's cookies, so the one case that uses
    // it comes last. In the third case German is not offered and Spanish, at 0.7, beats English at
    // 0.5; French alone falls back to English.
    const std::vector<Case> cases = {
        {"", {}, "My classes", "en"},
        {"", {{"Accept-Language", "pt-BR,pt;q=0.9,en;q=0.8"}}, "Minhas turmas", "pt"},
        {"", {{"Accept-Language", "de-DE,en;q=0.5,es;q=0.7"}}, "Mis clases", "es"},
        {"", {{"Accept-Language", "fr"}}, "My classes", "en"},
        {"?lang=es", {{"Accept-Language", "pt"}}, "Mis clases", "es"},
    };
    for (const auto& c : cases) {
        auto page = prof->Get("professor/" + c.query, c.headers);
        EXPECT_EQ(page.status, 200);
        EXPECT_THAT(page.body, HasSubstr(c.expected)) << c.query;
        EXPECT_THAT(page.body, HasSubstr(std::string("<html lang=\"") + c.lang + "\"")) << c.query;
    }
    // The switch is remembered: the cookie now says Spanish.
    auto again = prof->Get("professor/", {{"Accept-Language", "pt"}});
    EXPECT_THAT(again.body, HasSubstr("Mis clases"));
    EXPECT_THAT(again.body, HasSubstr("href=\"?lang=pt\""));
    // Every page has the switch, keeping its own address.
    auto cls = prof->Get("professor/class?id=" + classId + "&sort=points&lang=pt");
    // The link keeps id and sort and puts the other language in place of lang=pt.
    EXPECT_THAT(cls.body, HasSubstr("href=\"class?id=" + classId + "&amp;sort=points&amp;lang=en\""));
    EXPECT_THAT(cls.body, HasSubstr("Pontos"));
}

TEST_P(ClassOverviewTest, OverviewSortsByAnyColumnWithAccentsInPlace) {
    auto zoe = NewLearner("Zoë", code), erica = NewLearner("Érica", code), bruno = NewLearner("bruno", code);
    for (int m = 2; m <= 4; ++m) Progress(zoe, m, "c", "1.0");
    Progress(erica, 2, "c", "1.0");
    // Returns the names in the order their links appear after the start of the learners table, so
    // a match earlier on the page is not taken. A name not found has position npos and lands last.
    auto order = [&](const std::string& query) {
        const std::string body = prof->Get("professor/class?id=" + classId + query).body;
        const size_t table = body.find("id=\"learners\"");
        std::vector<size_t> at;
        for (const char* name : {"bruno", "Érica", "Zoë"})
            at.push_back(body.find(">" + std::string(name) + "</a>", table));
        std::vector<std::string> names = {"bruno", "Érica", "Zoë"};
        std::vector<int> idx = {0, 1, 2};
        std::sort(idx.begin(), idx.end(), [&](int a, int b) { return at[a] < at[b]; });
        std::string out;
        for (int i : idx) out += names[i] + " ";
        return out;
    };
    // Plain byte order would give Zoë, bruno, Érica, as 'Z' is below 'b' and the first byte of 'É'
    // is above both. The expected order ignores case and accents.
    EXPECT_EQ(order(""), "bruno Érica Zoë ");
    EXPECT_EQ(order("&sort=name&dir=desc"), "Zoë Érica bruno ");
    EXPECT_EQ(order("&sort=course&dir=desc"), "Zoë Érica bruno ");
    EXPECT_EQ(order("&sort=course&dir=asc"), "bruno Érica Zoë ");
    // An unknown sort key gives the default order by name, not an error.
    EXPECT_EQ(order("&sort=nonsense'--"), "bruno Érica Zoë ");
    // (3 + 1) / 59 for Zoë.
    EXPECT_THAT(prof->Get("professor/class?id=" + classId).body, HasSubstr(">6.8%</td>"));
}

// TEST_P bodies run only once the suite is instantiated; this does so for SQLite and PostgreSQL.
MORAVEL_SERVER_BACKENDS(ClassOverviewTest);

}  // namespace
}  // namespace moravel::server::test
