// The module view and the learner's readable attempts, over HTTP, with attempts built from
// the course's real banks and judged by the server.
#include <gmock/gmock.h>

#include "core/crypto.h"
#include "support/bank_records.h"
#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Escapes one character at a time into a new string, so the ampersand that begins an entity is
// never escaped again. The page holds its question texts in this form, so a bank text goes through
// here before it is looked up in a page body.
std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s)
        out += c == '"'    ? std::string("&quot;")
               : c == '\'' ? std::string("&#39;")
               : c == '<'  ? std::string("&lt;")
               : c == '>'  ? std::string("&gt;")
               : c == '&'  ? std::string("&amp;")
                           : std::string(1, c);
    return out;
}

class ModuleViewTest : public ServerTest {};

TEST_P(ModuleViewTest, QuestionsShowTheirSuccessRateAndMostFrequentWrongAnswers) {
    const int64_t prof = NewProfessor("rosa@school.test", "Prof. Rosa", "rosa-pass");
    // cls is computed from code, which works because the declarators of one declaration are
    // initialised from left to right.
    const std::string code = NewClass("Turma A", prof), cls = std::to_string(ClassIdOf(code));
    const auto bank = AssessmentBank(2, "pt");
    // bank[0] and bank[1] are read below, where a shorter bank would mean undefined behaviour, so
    // the test stops here instead.
    ASSERT_GE(bank.size(), 2u);
    std::vector<Learner> learners;
    for (const char* name : {"Ana", "Bia", "Caio"}) learners.push_back(NewLearner(name, code));
    // Everybody misses the first question and gets the second right; the first learner took
    // 14 s and 37 s over them.
    std::string timed = HonestRecord("a", 2, {false, true});
    // Turns the first question's time from 2 into 14. If the record held no "#2@", find would
    // return npos and replace would throw, so a change in the record's format cannot pass
    // unnoticed.
    timed.replace(timed.find("#2@"), 3, "#14@");
    // Overwrites the last two characters, which fits only while the record ends in # and a
    // one-digit time.
    timed.replace(timed.size() - 2, 2, "#37");
    // The loop must run by reference: the first learner is recognised by address, and a copy would
    // never match, leaving nobody with the timed record. One right answer out of two gives the
    // reply 50.
    for (auto& l : learners)
        ASSERT_EQ(l.client
                      .Post("cadastrarTentativa.php",
                            {{"idUsuario", l.id},
                             {"idModulo", "2"},
                             {"submodulo", "a"},
                             {"lang", "pt"},
                             {"tentativa", &l == &learners[0] ? timed : HonestRecord("a", 2, {false, true})}})
                      .body,
                  "50");
    auto c = server->NewClient();
    ASSERT_EQ(c.Get("autenticarUsuario.php?idUsuario=" + std::to_string(prof) + "&senha=" + Md5Hex("rosa-pass")).status,
              303);

    auto page = c.Get("professor/module?class=" + cls + "&m=2&lang=pt");
    ASSERT_EQ(page.status, 200);
    const std::string& body = page.body;
    EXPECT_THAT(body, HasSubstr("<h1>2 Membrana plasmática</h1>"));
    // Three learners with 50 each average 50, and the cell carries the fail class.
    EXPECT_THAT(body, HasSubstr("Avaliação: Média da melhor nota</th><td class=\"num fail\">50</td>"));
    EXPECT_THAT(body, HasSubstr("Avaliação: Tentativas</th><td class=\"num\">3</td>"));
    const std::string first = Escaped(bank[0].questionTxt1), second = Escaped(bank[1].questionTxt1);
    // The missed question comes first, flagged, with its wrong answer counted three times.
    ASSERT_NE(body.find(first), std::string::npos);
    // Both positions feed substr below, which would throw if its start were npos.
    ASSERT_NE(body.find(second), std::string::npos);
    EXPECT_LT(body.find(first), body.find(second));
    // Keeps only what lies between the two questions, so a label or percentage belonging to the
    // second one cannot satisfy the checks on the first.
    const std::string row = body.substr(body.find(first), body.find(second) - body.find(first));
    EXPECT_THAT(row, HasSubstr("mais difícil"));
    EXPECT_THAT(row, HasSubstr("0%"));
    EXPECT_THAT(row, HasSubstr(Escaped(WrongAnswer(bank[0])) + "&rdquo; (3)"));
    EXPECT_THAT(body.substr(body.find(second)), HasSubstr("100%"));

    // The learner's attempt reads as questions, answers, right or wrong and the time each took.
    auto learner = c.Get("professor/learner?class=" + cls + "&id=" + learners[0].id + "&lang=pt").body;
    // Stops the test when the list is absent, since the substr on the next line would throw.
    ASSERT_THAT(learner, HasSubstr("<ol class=\"attempt\">"));
    const std::string list = learner.substr(learner.find("<ol class=\"attempt\">"));
    EXPECT_THAT(list, HasSubstr(first));
    EXPECT_THAT(list, HasSubstr("errada</span> &middot; <span class=\"time\">14 s</span></li>"));
    EXPECT_THAT(list, HasSubstr("certa</span> &middot; <span class=\"time\">37 s</span></li>"));
    // The times differ so that their order shows the attempt is listed in the order it was
    // answered.
    EXPECT_LT(list.find("14 s"), list.find("37 s"));

    // Essays read under their question with each answer field named as the learner saw it; a
    // question whose fields the texts do not name shows its answer as one block.
    ASSERT_EQ(learners[0]
                  .client
                  .Post("cadastrarTentativaAvaliacao.php",
                        {{"idUsuario", learners[0].id},
                         {"lang", "en"},
                         {"tentativa", "0#lipids & <proteins>||channels#30@1#rough ER||Golgi||vesicles#40"}})
                  .body,
              "1");
    // In the posted record @ separates the questions and || the fields of one answer, so question
    // 0 has two fields and question 1 three. The first field carries markup characters to show
    // that the learner's text is escaped.
    learner = c.Get("professor/learner?class=" + cls + "&id=" + learners[0].id + "&lang=en").body;
    EXPECT_THAT(learner, HasSubstr("<p class=\"field\">Structure of the membrane</p><div class=\"essay\">lipids "
                                   "&amp; &lt;proteins&gt;</div><p class=\"field\">How it controls transport</p>"
                                   "<div class=\"essay\">channels</div>"));
    // "vesicles" is the third field of question 1, so it must stand under that question's third
    // label.
    EXPECT_THAT(learner, HasSubstr("<p class=\"field\">How the protein leaves the cell</p><div "
                                   "class=\"essay\">vesicles</div>"));

    // Mission steps with their time, hints and mistakes.
    ASSERT_EQ(learners[0]
                  .client
                  .Post("cadastrarTentativaMissao.php",
                        {{"idUsuario", learners[0].id},
                         {"idMissao", "1"},
                         {"idTurma", cls},
                         {"progressoMissao", "0.20"},
                         {"lang", "pt"},
                         {"respostasTabuleiro", ""},
                         {"respostasMissao", "0#12#arrastou TFEB|| dentro nucleo||Clicou organela errada||#1@1#7##0@"}})
                  .body,
              "1");
    // Step 0 was posted as 0, 12 seconds, the actions and a closing 1. The actions are joined with
    // a comma and a space, and " dentro nucleo" keeps its own leading space, hence the two spaces
    // expected below; the || at the end adds no empty entry.
    learner = c.Get("professor/learner?class=" + cls + "&id=" + learners[0].id).body;
    EXPECT_THAT(
        learner,
        HasSubstr("<tr><td>0</td><td class=\"num\">12 s</td><td class=\"num\">1</td><td class=\"num fail\">1</td>"
                  "<td>arrastou TFEB,  dentro nucleo, Clicou organela errada</td></tr>"));
    EXPECT_THAT(learner,
                HasSubstr("<tr><td>1</td><td class=\"num\">7 s</td><td class=\"num\">0</td><td class=\"num\">0</td>"));

    // A module number outside the accepted ones, a word and an empty value all get the same 404.
    for (const char* bad : {"m=1", "m=15", "m=x", "m="})
        EXPECT_EQ(c.Get("professor/module?class=" + cls + "&" + bad).status, 404) << bad;
    const std::string other =
        std::to_string(ClassIdOf(NewClass("Other", NewProfessor("rui@school.test", "Rui", "rui-pass"))));
    // The signed-in professor gets 404 for a colleague's class, while a client with no session
    // gets 403 even for a class that exists.
    EXPECT_EQ(c.Get("professor/module?class=" + other + "&m=2").status, 404);
    EXPECT_EQ(server->NewClient().Get("professor/module?class=" + cls + "&m=2").status, 403);
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so the fixture needs
// this line.
MORAVEL_SERVER_BACKENDS(ModuleViewTest);

}  // namespace
}  // namespace moravel::server::test
