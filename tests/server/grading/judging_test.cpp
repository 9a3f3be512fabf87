// The server judges graded attempts against the banks itself, over HTTP: the reply, the
// stored grade and the professor area's flag come from its judgement, not the record's flags.
#include <gmock/gmock.h>

#include "core/crypto.h"
#include "support/bank_records.h"
#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class JudgingTest : public ServerTest {
protected:
    Reply Attempt(Learner& l, const std::string& kind, const std::string& record, const std::string& lang = "pt",
                  const std::string& module = "3") {
        std::map<std::string, std::string> f{
            {"idUsuario", l.id}, {"idModulo", module}, {"idTurma", ""}, {"submodulo", kind}, {"tentativa", record}};
        if (!lang.empty()) f["lang"] = lang;
        return l.client.Post("cadastrarTentativa.php", f);
    }
};

TEST_P(JudgingTest, EveryKindIsJudgedAgainstTheBankWhateverTheFlagSays) {
    auto l = NewLearner("Ana");
    // Module 3 in Portuguese: m3c1 COMPLETE "trincas or trios", m3m1 MEMORY "Centrossomo",
    // m3d2 DRAG "S", m3x1 CHOICE "FA", m3h1 HANGMAN "CENTRÍOLO"; j3a true, j3b false.
    struct Case {
        const char* kind;
        const char* entry;  // id#answer#flag#extra#seconds
        const char* grade;
    };
    const Case cases[] = {
        {"a", "m3c1#TRIOS#0#0#4", "100"},  // any accepted answer, any letter case
        {"a", "m3c1#trincas#0#0#4", "100"},
        {"a", "m3c1#trios #1#0#4", "0"},  // no trimming
        {"a", "m3c1#trincas or trios#1#0#4", "0"},
        {"a", "m3m1#Centrossomo#0#0#3", "100"},
        {"a", "m3m1#centrossomo#1#0#3", "0"},  // the card's text exactly
        {"a", "m3m1#Nucléolo#1#0#3", "0"},
        {"a", "m3d2#S#0#0#2", "100"},
        {"a", "m3d2#M#1#0#2", "0"},
        {"a", "m3x1#FA#0#0#1", "100"},
        {"a", "m3x1#FI#1#0#1", "0"},
        {"a", "m3x1##1#0#1", "0"},             // an empty caption is in every key, and is no answer
        {"a", "m3x1#F#1#0#1", "0"},            // a part of a caption is no button
        {"a", "m3h1#CENTRIOLO#0#2#9", "100"},  // found with two lives lost: the plain key for Í
        {"a", "m3h1#CENTRIOLO#1#3#9", "0"},    // three lives lost: missed
        {"a", "m3h1#CENTR_OLO#1#1#9", "0"},
        {"a", "m3h1#CENTRÍOLO#1#0#9", "0"},  // the board records the key typed, not the accent
        {"a", "zz9#anything#1#0#1", "0"},    // not in the bank
        {"j", "j3a#V#0#0#2", "100"},
        {"j", "j3a#F#1#0#2", "0"},
        {"j", "j3b#F#0#0#2", "100"},
        {"j", "j3b#V#1#0#2", "0"},
        {"j", "j3b#f#1#0#2", "0"},
        {"j", "m3c1#V#1#0#2", "0"},  // an assessment id is no fixing statement
    };
    for (const auto& c : cases) EXPECT_EQ(Attempt(l, c.kind, c.entry).body, c.grade) << c.kind << " " << c.entry;
}

TEST_P(JudgingTest, TheLanguageOfTheAttemptPicksTheBank) {
    auto l = NewLearner("Ana");
    // The English bank: m3c1 "triplets", m3h1 "CENTRIOLE".
    EXPECT_EQ(Attempt(l, "a", "m3c1#triplets#1#0#4", "en").body, "100");
    EXPECT_EQ(Attempt(l, "a", "m3c1#triplets#1#0#5", "pt").body, "0");
    EXPECT_EQ(Attempt(l, "a", "m3c1#trios#1#0#4", "en").body, "0");
    // Without "lang", an answer any language's bank accepts for the id is right.
    EXPECT_EQ(Attempt(l, "a", "m3c1#triplets#1#0#6@m3c1#trios#1#0#6@m3h1#CENTRIOLE#1#0#6", "").body, "100");
    EXPECT_EQ(Attempt(l, "a", "m3c1#cuadrupletes#1#0#6", "").body, "0");
}

TEST_P(JudgingTest, ASelfGradedRecordGetsTheServersGradeAndBothAreStored) {
    auto l = NewLearner("Ana");
    // Every answer wrong, every flag "1": the record claims 100.
    std::string record;
    for (const auto& q : AssessmentBank(3, "pt"))
        record += (record.empty() ? "" : "@") + q.id + "#" + WrongAnswer(q) + "#1#0#2";
    EXPECT_EQ(Attempt(l, "a", record).body, "0");
    // An honest record of three right and one wrong gets 75, with no disagreement.
    EXPECT_EQ(Attempt(l, "a", HonestRecord("a", 3, {true, true, false, true})).body, "75");
    // One true statement answered true but flagged wrong, one false answered true but flagged right.
    EXPECT_EQ(Attempt(l, "j", "j3a#V#0#0#2@j3b#V#1#0#2").body, "50");
    auto c = server->Db().Acquire();
    auto rows = c->Query("SELECT kind, grade, claimed_grade, mismatches FROM attempts ORDER BY id");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Double(1), 0);
    EXPECT_EQ(rows[0].Double(2), 100);
    EXPECT_EQ(rows[0].Int(3), static_cast<int64_t>(AssessmentBank(3, "pt").size()));
    EXPECT_EQ(rows[1].Double(1), 75);
    EXPECT_EQ(rows[1].Double(2), 75);
    EXPECT_EQ(rows[1].Int(3), 0);
    EXPECT_EQ(rows[2].Double(1), 50);  // the same grade both ways, yet two answers judged otherwise
    EXPECT_EQ(rows[2].Double(2), 50);
    EXPECT_EQ(rows[2].Int(3), 2);
    // The best grade kept is the server's.
    EXPECT_EQ(l.client.Post("pegarProgresso.php", {{"idUsuario", l.id}}).body, "3#a#75@3#j#50");
    // A challenge record has no answers to judge: nothing to set against.
    EXPECT_EQ(Attempt(l, "d", "651#x,y#1#40", "pt", "5").body, "1");
    auto challenge = c->QueryOne("SELECT claimed_grade, mismatches FROM attempts WHERE kind = 'd'");
    ASSERT_TRUE(challenge);
    EXPECT_TRUE(challenge->IsNull(0));
    EXPECT_EQ(challenge->Int(1), 0);
}

TEST_P(JudgingTest, TheProfessorAreaFlagsAttemptsTheRecordJudgedOtherwise) {
    const int64_t prof = NewProfessor("rosa@school.test", "Prof. Rosa", "rosa-pass");
    const std::string code = NewClass("Turma A", prof);
    const int64_t cls = ClassIdOf(code);
    auto ana = NewLearner("Ana", code), bia = NewLearner("Bia", code);
    ASSERT_EQ(Attempt(ana, "a", "m3c1#errado#1#0#4@m3d2#S#1#0#2").body, "50");
    ASSERT_EQ(Attempt(bia, "a", HonestRecord("a", 3, {true, false})).body, "50");
    auto web = server->NewClient();
    ASSERT_EQ(
        web.Get("autenticarUsuario.php?idUsuario=" + std::to_string(prof) + "&senha=" + Md5Hex("rosa-pass")).status,
        303);
    const auto classPage = web.Get("professor/class?id=" + std::to_string(cls));
    ASSERT_EQ(classPage.status, 200);
    const std::string flagged = classPage.body.substr(classPage.body.find("id=\"flagged-attempts\""));
    EXPECT_THAT(flagged, HasSubstr("Ana"));
    EXPECT_THAT(flagged, HasSubstr("record judged 1 answer(s) otherwise (its own grade: 100)"));
    EXPECT_THAT(flagged.substr(0, flagged.find("</table>")), Not(HasSubstr("Bia")));
    const auto anaPage = web.Get("professor/learner?class=" + std::to_string(cls) + "&id=" + ana.id);
    ASSERT_EQ(anaPage.status, 200);
    EXPECT_THAT(anaPage.body, HasSubstr("<tr class=\"flagged\">"));
    EXPECT_THAT(anaPage.body, HasSubstr("record judged 1 answer(s) otherwise"));
    const auto biaPage = web.Get("professor/learner?class=" + std::to_string(cls) + "&id=" + bia.id);
    ASSERT_EQ(biaPage.status, 200);
    EXPECT_THAT(biaPage.body, Not(HasSubstr("judged 1 answer")));
}

TEST_P(JudgingTest, TheAppsTypicalRunKeepsItsGrade) {
    auto l = NewLearner("Ana");
    // What the assessment scene sends for module 11 in English after a typical run.
    const std::string record =
        "m11d2#yeast#0#0#1@m11x1#MI#1#0#1@m11d1#protons#1#0#1@m11h2#EN___________#0#3#2@m11h4#INTERMEMBRANE SPACE#1#1#3"
        "@m11c1#cristae#1#0#1@m11m1#ATP synthase#1#0#1@m11c3#Mother#1#0#1@m11h3#ELECTRON TRANSPORT CHAIN#1#0#3"
        "@m11c2#nitrogen#0#0#1@m11d3#fission#1#0#1@m11m2#Matrix#1#0#1@m11h1#CHEMIOSMOSIS#1#2#3@m11x2#AF#0#0#1";
    EXPECT_EQ(Attempt(l, "a", record, "en", "11").body, "71.43");
    auto row = server->Db().Acquire()->QueryOne("SELECT mismatches FROM attempts");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Int(0), 0);
}

MORAVEL_SERVER_BACKENDS(JudgingTest);

}  // namespace
}  // namespace moravel::server::test
