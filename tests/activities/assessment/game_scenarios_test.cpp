// The assessment game played by scripts in the real app, against the real course server,
// on small banks written for each case (a content folder of links to the shipped content,
// with its own banks, which the server judges the attempt against too).
#include "app/scenario_fixture.h"
#include "scenes/course_server_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace moravel::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test its own content folder and its own course server. SetUp makes the folder, Play
// writes the case's bank into it, starts the server on it and runs the app on the same folder, so
// the game shown and the answer key it is judged by come from one file.
class AssessmentGame : public ScenarioTest {
protected:
    // Links each shipped entry except banks, so that banks/en holds just what the case writes and
    // the shipped banks are not touched.
    void SetUp() override {
        ScenarioTest::SetUp();
        content_ = root_ / "content";
        fs::create_directories(content_ / "banks" / "en");
        for (const auto& entry : fs::directory_iterator(MORAVEL_SOURCE_DIR "/content"))
            if (entry.path().filename() != "banks")
                fs::create_directory_symlink(entry.path(), content_ / entry.path().filename());
    }
    // The server works on folders under root_, so it is destroyed before the base class tears
    // down.
    void TearDown() override {
        server_.reset();
        ScenarioTest::TearDown();
    }

    // Logs in, opens the mitochondrion's assessment on `bank`, then runs `script`.
    ScenarioResult Play(const std::string& bank, const std::string& script) {
        // The unnamed stream closes at the end of this statement, so the whole bank is on disk
        // before the server starts.
        std::ofstream(content_ / "banks" / "en" / "assessment_11.txt") << bank;
        // The server reads its answer keys as it starts, so it starts once the bank is written.
        server_ = std::make_unique<CourseServerProcess>((root_ / "server").string(), content_.string());
        // The account has to exist before the script logs in with the same address and password.
        // On failure the status is -1 and the output carries the server's log, which the tests
        // print with their failed checks.
        if (!server_->ready() || !server_->SignUp("Ana", "ana@example.com", "segredo1"))
            return ScenarioResult{-1, "course server did not start: " + server_->log()};
        // All three addresses lead to this one server, so the login and the attempt reach the
        // process that read the case's bank.
        settingsFile_ = WriteSettings("{\"serverURL\": \"" + server_->BaseURL() + "\", \"probeURL\": \"" +
                                      server_->BaseURL() + "\", \"analyticsBaseURL\": \"" + server_->BaseURL() + "\"}");
        AppOptions options = Options();
        options.contentDir = content_.string();
        // The seed is set before the gate is clicked, so that what the assessment draws at random
        // repeats from run to run. The case's script comes last and starts with the first question
        // on screen.
        return Run(
            "wait 2.6\nclick OpenLoginPanel\ntype loginEmail ana@example.com\ntype loginPassword segredo1\n"
            "click Login\nwait 1\nclick CloseLoginPanel\ntap MITOCONDRIA\nwait 1.1\nseed 5\n"
            "click ActivityGate(3)\nwait 1\n" +
                script,
            options);
    }

    // Null until Play has written the bank. A member, so that TearDown decides when the server
    // ends.
    std::unique_ptr<CourseServerProcess> server_;
    fs::path content_;
};

// Gives the value of the first line that starts with the name, or "" when there is none. The name
// goes into the pattern as it is, so brackets in it would be read as regex syntax. Group 1 is the
// line start, hence the value in group 2.
std::string Field(const std::string& output, const std::string& name) {
    std::smatch m;
    std::regex line("(^|\n)" + name + ": ([^\n]*)");
    return std::regex_search(output, m, line) ? m[2].str() : "";
}

// With a single question one click ends the game: the bar goes from 0 to 1, and one right answer
// out of one makes the grade 100. The pick is recorded as IF, which the key IFMI accepts.
TEST_F(AssessmentGame, OneQuestionFillsTheBarAndSendsTheAttemptAtOnce) {
    auto r = Play("x1#1#CHOICE#Both filaments named here#IFMI\n",
                  "print progressBar\nprint choice_perguntaTxt\nclick choice_alternativesBtns[1]\nwait 0.6\n"
                  "print progressBar\nprint grade\nhttp\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(HasLines(
        r.output, {"progressBar: 0", "choice_perguntaTxt: 1. Both filaments named here", "progressBar: 1", "grade: 100",
                   "cadastrarTentativa.php idUsuario=1&idModulo=11&idTurma=&submodulo=a&"
                   "tentativa=x1#IF#1#0#1&lang=en"}));
}

// The key holds two answers parted by " or ". "PLASMA Membrane" equals the second but for its case
// and is right; "membranes" contains the first but equals neither and is wrong. One right out of
// two questions of weight 1 gives the grade 50.
TEST_F(AssessmentGame, CompleteAcceptsEitherAnswerInAnyCaseAndKeepsTheTyping) {
    // Two questions always change places, so c2 comes first.
    auto r = Play(
        "c1#1#COMPLETE#The @membrane or plasma membrane@ bounds the cell.\n"
        "c2#1#COMPLETE#The @membrane or plasma membrane@ bounds the cell.\n",
        "print Game.questionId\nprint complete_perguntaTxt\ntype complete_answerInput PLASMA Membrane\n"
        "print complete_perguntaTxt\nclick CheckAnswerCompleteQuestion\nwait 0.8\n"
        "print complete_perguntaTxt\ntype complete_answerInput membranes\nclick CheckAnswerCompleteQuestion\n"
        "wait 0.6\nprint Game.infoQuestions\nprint grade\n");
    EXPECT_EQ(r.status, 0) << r.output;
    // Records are joined by @ in the order played, so c2 stands before c1. The number after the
    // answer is 1 for right and 0 for wrong.
    EXPECT_TRUE(HasLines(r.output,
                         {"Game.questionId: c2", "complete_perguntaTxt: 1. The  ____________  bounds the cell.",
                          "complete_perguntaTxt: 1. The <color=\"#FF7700\"> PLASMA Membrane </color> bounds the cell.",
                          "complete_perguntaTxt: 2. The  ____________  bounds the cell.",
                          "Game.infoQuestions: c2#PLASMA Membrane#1#0#1@c1#membranes#0#0#1", "grade: 50"}));
}

// Three alternatives leave the fourth button inactive. Button 2 is picked first and button 1 after
// it, so the record must hold the card of button 1.
TEST_F(AssessmentGame, MemoryShowsOnlyItsCardsAndRecordsTheLastPick) {
    auto r = Play("m1#1#MEMORY#A definition#right@wrong one@wrong two\n",
                  "print Game.alternatives\nactive memory_alternativesBtns[2]\nactive memory_alternativesBtns[3]\n"
                  "click memory_confirmButton\nprint Game.infoQuestions\n"
                  "click memory_alternativesBtns[2]\nclick memory_alternativesBtns[1]\nprint memory_perguntaTxt\n"
                  "click memory_confirmButton\nwait 0.6\nprint Game.infoQuestions\n");
    EXPECT_EQ(r.status, 0) << r.output;
    // The cards are shuffled, so their order is read from the output. They stand in button order,
    // which makes cards[1] the text on button 1.
    std::string alternatives = Field(r.output, "Game.alternatives");
    std::vector<std::string> cards;
    std::stringstream split(alternatives);
    for (std::string card; std::getline(split, card, '|');) cards.push_back(card);
    // An ASSERT, because cards[1] below would be out of range on a shorter list.
    ASSERT_EQ(cards.size(), 3u) << r.output;
    // The expected flag is worked out from the card found on button 1, so the check does not
    // depend on one shuffle. The empty record is given with its line end: nothing may follow the
    // colon and space.
    EXPECT_TRUE(HasLines(
        r.output,
        {"memory_alternativesBtns[2]: active", "memory_alternativesBtns[3]: inactive", "Game.infoQuestions: \n",
         "memory_perguntaTxt: 1. A definition\\n\\nConcept: <color=\"#FF7700\">" + cards[1] + "</color>",
         "Game.infoQuestions: m1#" + cards[1] + "#" + (cards[1] == "right" ? "1" : "0") + "#0#1"}))
        << "a confirmation without a pick is ignored";
}

// The bank lists two wrong words and the sentence holds the answer between its @ marks; together
// they make the three words to drag.
TEST_F(AssessmentGame, AWordDraggedOntoTheSentenceFillsTheBlank) {
    auto r =
        Play("d1#1#DRAG#Cells divide by @fission@ here.#mitosis@meiosis\n",
             "print Game.alternatives\ndrag drag_alternativesBtns[2] drag_alternativesBtns[1]\nprint drag_perguntaTxt\n"
             "drag drag_alternativesBtns[2] drag_perguntaTxt\nprint drag_perguntaTxt\nclick drag_confirmButton\n"
             "wait 0.6\nprint Game.infoQuestions\n");
    EXPECT_EQ(r.status, 0) << r.output;
    // The word on button 2 depends on the shuffle, so it is taken from the printed list, and the
    // expected flag follows from it.
    std::vector<std::string> words;
    std::stringstream split(Field(r.output, "Game.alternatives"));
    for (std::string word; std::getline(split, word, '|');) words.push_back(word);
    ASSERT_EQ(words.size(), 3u) << r.output;
    // Dropped on another word it picks nothing; dropped on the sentence it fills the blank.
    EXPECT_TRUE(
        HasLines(r.output, {"drag_perguntaTxt: 1. Cells divide by  ____________  here.",
                            "drag_perguntaTxt: 1. Cells divide by  <color=\"#FF7700\">" + words[2] + "</color>  here.",
                            "Game.infoQuestions: d1#" + words[2] + "#" + (words[2] == "fission" ? "1" : "0")}));
}

// One of three questions is answered before the game is left, so there is an unfinished attempt
// that could have been sent. The number "2." shows that the first answer was taken.
TEST_F(AssessmentGame, QuittingMidGameSendsNothing) {
    auto r = Play("x1#1#CHOICE#One#AF\nx2#1#CHOICE#Two#MI\nx3#1#CHOICE#Three#IF\n",
                  "http\nclick choice_alternativesBtns[0]\nwait 0.8\nprint choice_perguntaTxt\nclick QuitAssessment\n"
                  "wait 0.5\nscene\nhttp\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(HasLines(r.output, {"choice_perguntaTxt: 2. ", "scene 1 1-Cell_EN"}));
    // Searches the whole output, so the request may appear in neither of the two http listings.
    EXPECT_EQ(r.output.find("cadastrarTentativa"), std::string::npos) << r.output;
}

// Plays a word until it is lost. The count goes from 7 to 10 with the three A. Z and Q then take
// the lives from 3 to 1 and X takes the last, after which the keyboard is inactive, W finds no key
// and the next button leads on.
TEST_F(AssessmentGame, HangmanSymbolsFoldingAndALostWord) {
    auto r = Play("h1#1#HANGMAN#A hint#AÇÚCAR-FOSFATO (α) →\n",
                  "print Game.board\nprint Game.nAcertos\nprint Game.wordScale\nprint questionTxt\n"
                  "typekey A\nprint Game.board\nprint Game.nAcertos\ntypekey C\nprint Game.board\n"
                  "typekey Z\ntypekey Q\nprint Game.nLives\nactive keyboard\ntypekey X\nprint Game.nLives\n"
                  "active keyboard\nactive btnNextQuestion\ntypekey W\ntap btnNextQuestion\nwait 0.6\n"
                  "print Game.infoQuestions\n");
    // 20 characters: 2 spaces and 5 symbols are found from the start; "A" finds the three A;
    // "C" finds Ç and C; Ú does not fold onto any key typed here.
    EXPECT_TRUE(
        HasLines(r.output, {"Game.board: ______-_______ (α) »", "Game.nAcertos: 7", "Game.wordScale: 0.88",
                            "questionTxt: 1. A hint", "Game.board: A___A_-____A__ (α) »", "Game.nAcertos: 10",
                            "Game.board: AÇ_CA_-____A__ (α) »", "Game.nLives: 1", "keyboard: active", "Game.nLives: 0",
                            "keyboard: inactive", "btnNextQuestion: active", "typekey: no active key types W"}))
        << "a fourth miss cannot happen: the keyboard hides after the third";
    // The record differs from the board: the found Ç is written as C and the arrow stays → where
    // the board draws ». Letters not found remain _. The 0 marks the word as lost and the 3 is the
    // number of misses.
    EXPECT_TRUE(HasLines(r.output, {"Game.infoQuestions: h1#AC_CA_-____A__ (α) →#0#3#2"})) << r.output;
}

// Ten different keys complete the 25 characters, since O also finds Ó and A also finds Á. None of
// them misses, so the three lives remain, and the record holds the phrase without accents, with 1
// for right and 0 misses.
TEST_F(AssessmentGame, OneKeyFindsTheAccentedAndThePlainLetterOfAPhrase) {
    auto r = Play("h1#1#HANGMAN#Bomba#BOMBA DE SÓDIO E POTÁSSIO\n",
                  "print Game.board\nprint Game.nAcertos\ntypekey A\nprint Game.board\nprint Game.nAcertos\n"
                  "typekey B\ntypekey O\ntypekey M\ntypekey D\ntypekey E\ntypekey S\ntypekey I\ntypekey P\n"
                  "typekey T\nprint Game.nLives\nactive btnNextQuestion\ntap btnNextQuestion\nwait 0.6\n"
                  "print Game.infoQuestions\n");
    EXPECT_EQ(r.status, 0) << r.output;
    // Four spaces count as found; "A" reveals the A of BOMBA and the Á of POTÁSSIO.
    EXPECT_TRUE(
        HasLines(r.output, {"Game.board: _____ __ _____ _ ________", "Game.nAcertos: 4",
                            "Game.board: ____A __ _____ _ ___Á____", "Game.nAcertos: 6", "Game.nLives: 3",
                            "btnNextQuestion: active", "Game.infoQuestions: h1#BOMBA DE SODIO E POTASSIO#1#0#"}));
}

// Typing happens on release, with the key then under the finger. Sliding from E to R only changes
// the pop-up's letter: R is not in CELL, so typing it on the way would cost a life and nLives
// would not read 3. Back on E, the release finds one letter.
TEST_F(AssessmentGame, TheKeyUnderTheFingerIsMagnifiedAndTypesOnce) {
    auto r = Play("h1#1#HANGMAN#Hint#CELL\n",
                  "press BtnTeclaE\nframes 2\nactive pressedButton\nprint pressedButtonChar\nmove BtnTeclaR\n"
                  "print pressedButtonChar\nmove BtnTeclaE\nrelease\nactive pressedButton\nprint Game.board\n"
                  "press BtnTeclaE\nframes 2\nactive pressedButton\nrelease\nprint Game.nLives\nprint Game.nAcertos\n");
    EXPECT_EQ(r.status, 0) << r.output;
    // A used key shows no pop-up and types nothing more.
    EXPECT_TRUE(HasLines(
        r.output, {"pressedButton: active", "pressedButtonChar: E", "pressedButtonChar: R", "pressedButton: inactive",
                   "Game.board: _E__", "pressedButton: inactive", "Game.nLives: 3", "Game.nAcertos: 1"}));
}

}  // namespace
}  // namespace moravel::testing
