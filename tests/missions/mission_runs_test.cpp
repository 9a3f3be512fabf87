// Whole runs of missions 2 and 3 in each language, played through the real pointer paths by
// the app binary against the real course server on 127.0.0.1: the learner logs in, opens
// the mission from the cell scene, plays every step, and goes back to the course. The
// script is written from the mission's content, so it follows the texts as they change.
// Checked: the stored attempt (progress, language, the step log's grammar and step order,
// the board log), the completion flag, and the course bar counting the mission.
#include "scenes/course_server_process.h"

#include "platform/io/json.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace moravel::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct MissionPlay {
    int mission;
    int language;
    const char* size = "1280x720";  // the screen, in pixels
};

const char* Folder(int language) { return language == 1 ? "pt" : language == 2 ? "es" : "en"; }

Json Content(int mission, int language) {
    std::ifstream in(std::string(MORAVEL_SOURCE_DIR "/content/missions/") + Folder(language) + "/mission" +
                     std::to_string(mission) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return mv::ParseJson(text.str()).value_or(Json::object());
}

std::string RightOption(const Json& quiz) {
    for (auto& o : quiz["options"])
        if (o["correct"].get<bool>()) return o["text"];
    return "";
}

// Drags every label of a board to the slot that expects it.
void PlayBoard(std::ostream& s, const std::string& board, const Json& j) {
    std::vector<bool> used(j["labels"].size());
    for (size_t slot = 0; slot < j["slots"].size(); ++slot)
        for (size_t l = 0; l < j["labels"].size(); ++l)
            if (!used[l] && j["labels"][l]["id"] == j["slots"][slot]["expects"]) {
                used[l] = true;
                s << "drag " << j["labels"][l]["name"].get<std::string>() << " " << board << ".slotPlaces[" << slot
                  << "]\n";
                break;
            }
}

// Every square of the three paths answered, then the three names typed: lower case for
// mission 3 (the names match whatever the case), an ordinal for mission 2.
void PlayBoardGame(std::ostream& s, const Json& game, int mission, int language) {
    static const char* ordinals[3][3] = {
        {"third", "second", "first"}, {"terceiro", "segundo", "primeiro"}, {"tercero", "segundo", "primero"}};
    for (int p = 0; p < 3; ++p) {
        const auto& path = game["paths"][p];
        for (int c = 0; c < 3; ++c) {
            s << "tap path" << p << "objs[" << c << "]\n";
            for (auto& a : path["questions"][c]["answers"])
                if (a["isCorrect"].get<bool>())
                    s << "choose panelQuizVesiculas " << a["answer"].get<std::string>() << "\n";
        }
        std::string name = path["finalAnswer"];
        if (mission == 2) name = ordinals[language][p];
        else
            for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        s << "tap path" << p << "objs[3]\ntype answersVesiculas[" << p << "] " << name << "\nclick AnswerVesicula(" << p
          << ")\n";
    }
}

// The learner signs in and opens the mission from the cell scene's menu.
void OpenMission(std::ostream& s, int mission, int language) {
    s << "set-pref language int " << language << "\nrestart\nwait 2.6\n"
      << "click OpenLoginPanel\ntype loginEmail ana@example.com\ntype loginPassword segredo1\ntoggle loginRememberMe "
         "off\n"
      << "click Login\nwait 1\nclick CloseLoginPanel\nprint progressBarText\n"
      << "click OpenMenu\nclick ActivityGate(4)\nclick ShowMission(" << mission << ")\nclick GoToLevel(" << 6 + mission
      << ")\n"
      << "wait 0.5\nscene\n";
}

std::string Script(const MissionPlay& run, const std::string& userId) {
    Json c = Content(run.mission, run.language);
    std::ostringstream s;
    OpenMission(s, run.mission, run.language);
    std::string m = "Mission" + std::to_string(run.mission) + "Manager";
    if (run.mission == 2) {
        s << "click ClickBtnBegin\nwait 0.1\nchoose quiz1 " << RightOption(c["quizzes"]["quiz1"]) << "\n"
          << "tap NUCLEO\nwait 4.2\n";
        PlayBoard(s, "minigameLegendas", c["boards"]["minigameLegendas"]);
        s << "click panelsMessage[3].StartCurrentStep\nwait 4.2\nchoose quiz2 " << RightOption(c["quizzes"]["quiz2"])
          << "\n"
          << "wait 4.2\ntap laggingStrand\nclick panelsMessage[5].StartCurrentStep\nwait 4.2\n";
        PlayBoard(s, "minigameCartas1", c["boards"]["minigameCartas1"]);
        PlayBoard(s, "minigameCartas2", c["boards"]["minigameCartas2"]);
        s << "click panelsMessage[7].StartCurrentStep\n";
        PlayBoard(s, "minigameDrop4", c["boards"]["minigameDrop4"]);
        s << "wait 0.1\nchoose quiz3 " << RightOption(c["quizzes"]["quiz3"]) << "\n";
    } else {
        s << "wait 4.2\ntap RETICULO_RUGOSO\nwait 4.3\nchoose quiz1 " << RightOption(c["quizzes"]["quiz1"]) << "\n"
          << "click panelsMessage[2].StartCurrentStep\nwait 4.2\ntap MEMBRANA_PLASMATICA\nwait 0.1\nchoose quiz2 "
          << RightOption(c["quizzes"]["quiz2"])
          << "\nclick panelsMessage[3].StartCurrentStep\nclick panelsMessage[4].StartCurrentStep\n";
        PlayBoard(s, "minigameDrop1", c["boards"]["minigameDrop1"]);
    }
    PlayBoardGame(s, c["tabuleiro"], run.mission, run.language);
    s << "print " << m << ".currentStep\nprint " << m << ".nLives\nprint stepLabel\nprint missionProgessLabel\n"
      << "pref missao" << run.mission << userId
      << "\nwait 0.2\nclick BackToCourse\nwait 0.5\nscene\nprint progressBarText\n";
    return s.str();
}

class MissionRun : public ::testing::TestWithParam<MissionPlay> {
protected:
    void SetUp() override {
        std::random_device rd;
        root_ =
            fs::temp_directory_path() / ("moravel-mission-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(root_);
    }
    void TearDown() override {
        server_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Starts the course server with the learner's account; the learner's id.
    std::string StartServer() {
        server_ = std::make_unique<CourseServerProcess>(root_.string());
        EXPECT_TRUE(server_->ready()) << "see " << server_->log();
        EXPECT_TRUE(server_->SignUp("Ana", "ana@example.com", "segredo1"));
        std::string id = server_->Sql("SELECT id FROM users WHERE email = 'ana@example.com';");
        id.erase(id.find_last_not_of("\n") + 1);
        return id;
    }
    // Runs the app headless on the script against the server; its output.
    std::string RunApp(const std::string& text, int& status, const std::string& size = "1280x720") {
        fs::path script = root_ / "script.scenario", settings = root_ / "settings.json";
        std::ofstream(script) << text;
        std::ofstream(settings) << "{\"serverURL\": \"" << server_->BaseURL() << "\", \"probeURL\": \""
                                << server_->BaseURL() << "\", \"analyticsBaseURL\": \"" << server_->BaseURL() << "\"}";
        return RunCommand(ShellQuote(MORAVEL_BINARY_DIR "/moravel") + " --headless --size " + size + " --script " +
                              ShellQuote(script.string()) + " --data-dir " + ShellQuote((root_ / "data").string()) +
                              " --settings " + ShellQuote(settings.string()) + " 2>/dev/null",
                          &status);
    }
    std::string Column(const std::string& name) {
        std::string v = server_->Sql("SELECT " + name + " FROM mission_attempts;");
        return v.empty() ? v : v.substr(0, v.size() - 1);
    }
    fs::path root_;
    std::unique_ptr<CourseServerProcess> server_;
};

TEST_P(MissionRun, PlaysThroughAndIsStoredAndCounted) {
    const MissionPlay run = GetParam();
    std::string id = StartServer();
    ASSERT_FALSE(HasFailure());
    int status = 0;
    std::string out = RunApp(Script(run, id), status);
    ASSERT_EQ(status, 0) << out;
    const int finalStep = run.mission == 2 ? 10 : 6;
    const std::string m = "Mission" + std::to_string(run.mission) + "Manager";
    EXPECT_NE(out.find(m + ".currentStep: " + std::to_string(finalStep) + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("stepLabel: Fim da missão " + std::to_string(run.mission) + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("100.0%\n"), std::string::npos) << out;
    EXPECT_NE(out.find("pref missao" + std::to_string(run.mission) + id + " = 1\n"), std::string::npos) << out;
    // No life lost: three lives and one earned per step (the end step earns none).
    EXPECT_NE(out.find(m + ".nLives: " + std::to_string(3 + finalStep - 1) + "\n"), std::string::npos) << out;
    // Back in the cell scene, the course bar counts the mission: (2 + 1) / 59 of the course.
    size_t back = out.rfind("scene ");
    ASSERT_NE(back, std::string::npos);
    EXPECT_NE(out.find("5.1%", back), std::string::npos) << out.substr(back);

    auto column = [&](const std::string& name) { return Column(name); };
    ASSERT_EQ(column("COUNT(*)"), "1");
    EXPECT_EQ(column("mission"), std::to_string(run.mission));
    EXPECT_EQ(std::stod(column("progress")), 1.0);
    EXPECT_EQ(column("lang"), Folder(run.language));
    // The step log: entries [video]STEP#SECONDS#ANSWERS#HINTS@ in the mission's step order.
    std::string answers = column("answers");
    std::regex entry("(video|animacao)?([0-9]+)#([0-9]+)#([^#@]*)#([0-9]+)@");
    std::string order;
    for (auto it = std::sregex_iterator(answers.begin(), answers.end(), entry); it != std::sregex_iterator(); ++it) {
        order += (*it)[1].str() + (*it)[2].str() + " ";
        EXPECT_TRUE((*it)[4].str().empty() || ((*it)[4].str().size() >= 2 && (*it)[4].str().ends_with("||"))) << (*it)[0];
    }
    EXPECT_TRUE(std::regex_match(answers, std::regex("((video|animacao)?[0-9]+#[0-9]+#[^#@]*#[0-9]+@)+"))) << answers;
    EXPECT_EQ(order, run.mission == 2 ? "0 1 2 video3 3 4 video5 5 6 video7 7 8 9 " : "0 1 video2 2 3 4 5 ");
    EXPECT_NE(answers.find("Clicou certo||"), std::string::npos);
    EXPECT_NE(answers.find("&CORRETO||"), std::string::npos);
    // The board log: nine answered squares and three named paths.
    std::string board = column("board");
    EXPECT_TRUE(std::regex_match(board, std::regex("(#[0-3]&[0-2]&([^#|]+\\|\\|)+){12}"))) << board;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, MissionRun,
                         ::testing::Values(MissionPlay{2, 0}, MissionPlay{2, 1}, MissionPlay{2, 2}, MissionPlay{3, 0},
                                           MissionPlay{3, 1}, MissionPlay{3, 2}),
                         [](const ::testing::TestParamInfo<MissionPlay>& info) {
                             return "Mission" + std::to_string(info.param.mission) + "_" + Folder(info.param.language);
                         });

// Mission 1 from the cell scene through its 3D drags and its two label boards: TFEB into the
// nucleus and onto the chromosome, every label to its slot, message 1 read; then the learner
// quits and the attempt is stored with the step log so far.
std::string Mission1Script(int language) {
    Json c = Content(1, language);
    std::ostringstream s;
    OpenMission(s, 1, language);
    s << "wait 5.2\ndrag tfeb nucleusZone\nwait 2.5\nprint missionProgessLabel\ndrag tfeb chromosomeZone\nwait 2.5\n";
    PlayBoard(s, "dragAndDrop1", c["boards"]["dragAndDrop1"]);
    s << "wait 1.2\nprint Mission1Manager.currentStep\n";
    PlayBoard(s, "dragAndDrop2", c["boards"]["dragAndDrop2"]);
    s << "print panelMessage\nclick panelMessage.StartCurrentStep\nwait 0.2\nprint Mission1Manager.currentStep\n";
    return s.str();
}

std::string Mission1QuitScript(int language) {
    return Mission1Script(language) +
           "print Mission1Manager.nLives\nclick OpenQuitPanel(true)\nclick QuitMission\nwait 1.5\nscene\n";
}

// From message 1 to the clathrin game: the messenger RNA through its pore, the ribosome
// found and assembled, the peptide built codon by codon, the ribosome taken to the rough
// ER, five signal-recognition particles on ribosomes with their strand (whenever one
// falls into view), the animation and both quizzes, the Golgi found, three phosphates and
// three receptors in the enzyme game; the clathrin game's turn order is printed.
std::string Mission1ToClathrin(int language) {
    Json c = Content(1, language);
    std::ostringstream s;
    // Seeded after the restart and before the mission opens: both runs draw the same.
    std::string start = Mission1Script(language);
    start.insert(start.find("click GoToLevel"), "seed 11\n");
    s << start;
    s << "wait 3.3\ndrag RNA poreZone\nwait 3.5\ntap RIBOSSOMO\nwait 4.2\n"
      << "drag subunidadeMenor DragAreaSubunidade\nwait 2.2\ndrag aaMET METSite\nwait 0.5\n"
      << "drag subunidadeMaior DragAreaSubunidadeMaior\nwait 1.2\ndrag aaLYS LYSSite\nwait 3.5\n"
      << "drag aaPRO PROSite\nwait 3.5\ndrag aaSER SERSite\nwait 3.5\nprint Mission1Manager.stepSintese\n"
      << "click panelMessage2.StartCurrentStep\nwait 3.2\ndrag subunidadeMaior trailREG.zone\nwait 2.2\n"
      << "click panelMessage3.StartCurrentStep\nclick ShowSimulation\nclick PauseGame(false)\n"
      << "wait-for ribossomo1 5\ndrag PRS[0] ribossomo1\n";
    for (int i = 1; i < 5; ++i) s << "wait-for ribossomo 30\ndrag PRS[" << i << "] ribossomo\n";
    s << "wait 2.5\nprint Mission1Manager.currentStep\n"
      << "click panelMessage4.WatchVideo\nclick closeButton4\nchoose panelQuiz1 " << RightOption(c["quizzes"]["panelQuiz1"])
      << "\nwait 2.2\nclick panelMessage5.StartCurrentStep\nwait 2.2\nchoose panelQuiz2 "
      << RightOption(c["quizzes"]["panelQuiz2"]) << "\nwait 2.2\ntap COMPLEXO_GOLGI\nwait 2.2\n"
      << "click panelsMessage[5].StartCurrentStep\nclick ShowSimulation\nclick PauseGame(false)\nwait 3\n"
      << "drag P[0] enzyme\ndrag receptor TransZone\nwait 6.5\ndrag P[1] enzyme\n"
      << "wait-for receptor 5\ndrag receptor TransZone\nwait 6.5\ndrag P[2] enzyme\n"
      << "wait-for receptor 5\ndrag receptor TransZone\nwait 0.2\nprint Mission1Manager.currentStep\n"
      << "click panelsMessage[6].StartCurrentStep\nwait 0.1\nprint minigameClatrina.randomAnswers\n";
    return s.str();
}

// The rest: each highlighted vesicle named by its coat (turns 0 COP1, 1 COP2, 2 and 3
// clathrin), then the board game with the names typed in lower case.
std::string Mission1Full(int language, const std::vector<int>& turns, const std::string& userId) {
    std::ostringstream s;
    s << Mission1ToClathrin(language) << "wait 1.1\n";
    for (int turn : turns) s << "click AnswerMinigameClatrina(" << (turn == 0 ? 0 : turn == 1 ? 1 : 2) << ")\nwait 0.6\n";
    s << "wait 3.2\nclick panelsMessage[7].StartCurrentStep\nwait 0.2\n";
    PlayBoardGame(s, Content(1, language)["tabuleiro"], 1, language);
    s << "wait 4.2\nprint Mission1Manager.currentStep\nprint Mission1Manager.nLives\nprint stepLabel\n"
      << "print missionProgessLabel\npref missao1" << userId
      << "\nwait 0.2\nhttp\nclick BackToCourse\nwait 0.5\nscene\nprint progressBarText\n";
    return s.str();
}

class Mission1Run : public MissionRun {};

TEST_P(Mission1Run, ThroughTheNucleusAndBothBoardsIsStored) {
    const MissionPlay run = GetParam();
    std::string id = StartServer();
    ASSERT_FALSE(HasFailure());
    int status = 0;
    std::string out = RunApp(Mission1QuitScript(run.language), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Mission1Manager.currentStep: 3\n"), std::string::npos) << out;  // board 1 done
    EXPECT_NE(out.find("panelMessage: active\n"), std::string::npos) << out;            // board 2's 8th drop
    EXPECT_NE(out.find("Mission1Manager.currentStep: 4\n"), std::string::npos) << out;  // message 1 closed
    // No life lost: three, and one earned by each board.
    EXPECT_NE(out.find("Mission1Manager.nLives: 5\n"), std::string::npos) << out;
    ASSERT_EQ(Column("COUNT(*)"), "1") << out;
    EXPECT_EQ(Column("mission"), "1");
    EXPECT_EQ(Column("lang"), Folder(run.language));
    std::string answers = Column("answers");
    std::regex entry("(video|animacao)?([0-9_]+)#[0-9]+#[^#@]*#[0-9]+@");
    std::string order;
    for (auto it = std::sregex_iterator(answers.begin(), answers.end(), entry); it != std::sregex_iterator(); ++it)
        order += (*it)[1].str() + (*it)[2].str() + " ";
    // Message 1's opening writes step 3 without advancing; closing it writes "video3".
    EXPECT_EQ(order, "0 1 2 3 video3 ") << answers;
    EXPECT_NE(answers.find("arrastou TFEB|| dentro nucleo||"), std::string::npos) << answers;
    EXPECT_NE(answers.find("Phosphate&CORRETO||"), std::string::npos) << answers;
    EXPECT_NE(answers.find("TFEB&CORRETO||"), std::string::npos) << answers;
}

TEST_P(Mission1Run, PlaysToTheEndAndIsStoredAndCounted) {
    const MissionPlay run = GetParam();
    std::string id = StartServer();
    ASSERT_FALSE(HasFailure());
    int status = 0;
    // The clathrin game's order is drawn at random: a first run with the same seed and the
    // same moves shows it, and the full run answers it.
    std::string first = RunApp(Mission1ToClathrin(run.language), status, run.size);
    ASSERT_EQ(status, 0) << first;
    std::smatch drawn;
    ASSERT_TRUE(std::regex_search(first, drawn, std::regex("randomAnswers: ([0-3 ]+)\n"))) << first;
    std::vector<int> turns;
    for (char ch : drawn[1].str())
        if (ch != ' ') turns.push_back(ch - '0');
    ASSERT_EQ(turns.size(), 8u);
    std::string out = RunApp(Mission1Full(run.language, turns, id), status, run.size);
    ASSERT_EQ(status, 0) << out;

    static const char* prefixes[] = {"Mission Progress: ", "Progresso da Missão: ", "Progreso de la Misión: "};
    const std::string prefix = prefixes[run.language];
    EXPECT_NE(out.find("missionProgessLabel: " + prefix + "6.7%\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Mission1Manager.stepSintese: 6\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Mission1Manager.currentStep: 9\n"), std::string::npos) << out;  // five particles caught
    EXPECT_NE(out.find("Mission1Manager.currentStep: 13\n"), std::string::npos) << out;  // the enzyme game ended
    EXPECT_NE(out.find("Mission1Manager.currentStep: 15\n"), std::string::npos) << out;
    EXPECT_NE(out.find("stepLabel: Fim da missão 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("missionProgessLabel: " + prefix + "100.0%\n"), std::string::npos) << out;
    EXPECT_NE(out.find("pref missao1" + id + " = 1\n"), std::string::npos) << out;
    // No life lost: three, and one earned by each of the nine steps that give one.
    EXPECT_NE(out.find("Mission1Manager.nLives: 12\n"), std::string::npos) << out;
    size_t back = out.rfind("scene ");
    ASSERT_NE(back, std::string::npos);
    EXPECT_NE(out.find("5.1%", back), std::string::npos) << out.substr(back);

    ASSERT_EQ(Column("COUNT(*)"), "1") << out;
    EXPECT_EQ(Column("mission"), "1");
    EXPECT_NE(out.find("cadastrarTentativaMissao.php idUsuario=" + id), std::string::npos) << out;
    EXPECT_NE(out.find("&idMissao=1&progressoMissao=1.00&"), std::string::npos) << out;
    EXPECT_EQ(std::stod(Column("progress")), 1.0);
    EXPECT_EQ(Column("lang"), Folder(run.language));
    std::string answers = Column("answers");
    EXPECT_TRUE(std::regex_match(answers, std::regex("((video|animacao)?[0-9_]+#[0-9]+#[^#@]*#[0-9]+@)+"))) << answers;
    std::regex entry("(video|animacao)?([0-9_]+)#[0-9]+#[^#@]*#[0-9]+@");
    std::string order;
    for (auto it = std::sregex_iterator(answers.begin(), answers.end(), entry); it != std::sregex_iterator(); ++it)
        order += (*it)[1].str() + (*it)[2].str() + " ";
    EXPECT_EQ(order,
              "0 1 2 3 video3 4 5 6_0 6_1 6_2 6_3 6_4 6_5 video6 7 7 8 animacao9 9 9 10 11 12 13 14 ")
        << answers;
    for (const char* fragment : {"Arrastou RNA||para poro||", "Clicou na organela correta||", "No lugar correto||",
                                 "Soltou PRS no ribossomo COM fita||", "Clicou video||", "Fosforilou corretamente||",
                                 "Reciclou corretamente||", "destacado = "})
        EXPECT_NE(answers.find(fragment), std::string::npos) << fragment << " in " << answers;
    EXPECT_TRUE(std::regex_match(Column("board"), std::regex("(#[0-3]&[0-2]&([^#|]+\\|\\|)+){12}"))) << Column("board");
}

// A phone held upright too: every target stays in view and within reach.
INSTANTIATE_TEST_SUITE_P(AllLanguages, Mission1Run,
                         ::testing::Values(MissionPlay{1, 0}, MissionPlay{1, 1}, MissionPlay{1, 2},
                                           MissionPlay{1, 1, "720x1280"}),
                         [](const ::testing::TestParamInfo<MissionPlay>& info) {
                             return std::string("Mission1_") + Folder(info.param.language) +
                                    (std::string(info.param.size) == "1280x720" ? "" : "_portrait");
                         });

}  // namespace
}  // namespace moravel::testing
