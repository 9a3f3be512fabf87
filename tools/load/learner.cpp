/*
 * Plays one simulated learner against the server and judges every reply. The constructor draws a
 * whole plan of steps, and each call to the step function runs one of them, returning the seconds
 * to wait before the next or -1 at the end. Acknowledged writes are remembered in the learner's
 * own state; a second plan then reads everything back and compares it with that memory. A
 * shortfall against acknowledged data counts as lost, any other mismatch as wrong. Learners meet
 * through the review queue and the class ranking, where one reads another's state through the
 * shared course.
 */
#include "learner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <regex>

#include "accounts/sessions.h"
#include "http/form.h"
#include "script_stats.h"

namespace moravel::load {
namespace {

constexpr const char* kLanguages[] = {"en", "pt", "es"};
constexpr int kEntries = 10;  // answers per graded attempt: grades are whole tens
constexpr double kPassMark = 70;
// Limits the example messages only; the lost and wrong counters go on counting past it.
constexpr size_t kSamples = 20;

// Values are encoded, names are not, so names must be plain. Without the encoding, the "#", "&"
// and "+" that records and texts may contain would break the form.
std::string Form(std::initializer_list<std::pair<const char*, std::string>> fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += "&";
        out += std::string(name) + "=" + moravel::server::UrlEncode(value);
    }
    return out;
}

// A grade as the server writes it: "." and at most two decimals, no trailing zeros.
bool GradeText(const std::string& s, double& value) {
    // Accepts "0", "70", "66.7" and "66.67"; rejects "70.0", "66.70" and "07".
    static const std::regex grade(R"((0|[1-9][0-9]*)(\.[0-9]?[1-9])?)");
    if (!std::regex_match(s, grade)) return false;
    value = std::stod(s);
    return true;
}

bool Digits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// Keeps empty pieces, so "a##b" gives three parts and an empty string gives one. The result is
// never empty, which makes parts[0] readable without a check.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + 1)
        out.push_back(s.substr(start, at - start));
    out.push_back(s.substr(start));
    return out;
}

Action Do(Step step, int module = 0, int right = 0, std::vector<int> picks = {}) {
    Action a;
    a.step = step;
    a.module = module;
    a.right = right;
    a.picks = std::move(picks);
    return a;
}

std::string Fixed2(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Essay text that names its author, so a reviewer can tell whose essay the queue handed out.
std::string EssayParts(const std::string& tag, int learner, int question) {
    return "Answer " + tag + " " + std::to_string(learner) + " to question " + std::to_string(question) +
           ": the membrane encloses the cell||and the ribosomes make proteins";
}

// Undoes EssayParts. The result is -1 when the text has another shape or carries another run's
// tag, so essays left by an earlier run are not taken for this one's.
int AuthorOf(const std::string& parts, const std::string& tag) {
    static const std::regex author(R"(Answer (\S+) ([0-9]+) to question [0-9]+: .*)");
    std::smatch m;
    if (!std::regex_match(parts, m, author) || m[1] != tag) return -1;
    return std::stoi(m[2]);
}

}  // namespace

// Adds to one of the two counters each time, while the message is kept only as long as there is
// room for samples.
void Findings::Note(bool lostKind, const std::string& what) {
    (lostKind ? lost : wrong)++;
    Sample((lostKind ? "lost: " : "wrong: ") + what);
}

void Findings::Sample(const std::string& what) {
    if (samples.size() < kSamples) samples.push_back(what);
}

// Everything random comes from a generator seeded with the index, so the same index, banks and
// settings draw the same plan again. The tag goes into the e-mail and password, which keeps the
// accounts of runs with different tags apart.
Learner::Learner(int index, const std::string& classCode, int classSlot, const Course& course)
    : banks_(course.banks),
      index_(index),
      classSlot_(classSlot),
      lang_(kLanguages[index % 3]),
      email_("learner-" + course.settings.tag + "-" + std::to_string(index) + "@load.test"),
      password_("pass-" + course.settings.tag + "-" + std::to_string(index)),
      name_("Learner " + std::to_string(index)),
      classCode_(classCode),
      rng_(static_cast<unsigned>(index) * 7919u + 17u),
      think_(course.settings.think),
      reviewsWanted_(course.settings.reviews) {
    // Draws distinct question positions by shuffling all of them and keeping the first ten, or the
    // whole bank when it is smaller.
    auto pick = [&](int bankSize) {
        std::vector<int> all(static_cast<size_t>(bankSize));
        std::iota(all.begin(), all.end(), 0);
        std::shuffle(all.begin(), all.end(), rng_);
        all.resize(std::min(bankSize, kEntries));
        return all;
    };
    // The number of right answers lies between half and all: with ten picks, from 5 to 10. Some
    // attempts therefore fall below the pass mark and others reach it.
    auto rightOf = [&](size_t n) {
        return std::uniform_int_distribution<int>(static_cast<int>(n) / 2, static_cast<int>(n))(rng_);
    };
    plan_ = {Do(Step::SignUp), Do(Step::Login), Do(Step::Device), Do(Step::Screen), Do(Step::FirstProgress)};
    std::vector<int> modules(12);
    std::iota(modules.begin(), modules.end(), 2);
    std::shuffle(modules.begin(), modules.end(), rng_);
    // The list holds modules 2 to 13 in random order. Clamping the setting to 0 to 12 keeps resize
    // from adding entries with module 0.
    modules.resize(static_cast<size_t>(std::clamp(course.settings.modules, 0, 12)));
    for (int m : modules) {
        plan_.push_back(Do(Step::Content, m));
        plan_.push_back(Do(Step::ChallengeOpen, m));
        // Here `right` is a plain flag, 1 for solved, not a count of answers; the missions below
        // use it the same way.
        plan_.push_back(Do(Step::Challenge, m, std::bernoulli_distribution(0.8)(rng_) ? 1 : 0));
        const auto& fixing = course.banks->Fixing(m, lang_);
        const auto& assessment = course.banks->Assessment(m, lang_);
        // A learner who fails a game often plays it again.
        for (int tries = 1 + std::bernoulli_distribution(0.3)(rng_); tries > 0; --tries) {
            auto p = pick(static_cast<int>(fixing.size()));
            plan_.push_back(Do(Step::Fixing, m, rightOf(p.size()), p));
        }
        // The bool adds 0 or 1, so there are two tries in about 30% of cases and one otherwise.
        // Each try draws its own questions and its own number of right answers.
        for (int tries = 1 + std::bernoulli_distribution(0.3)(rng_); tries > 0; --tries) {
            auto p = pick(static_cast<int>(assessment.size()));
            plan_.push_back(Do(Step::Assessment, m, rightOf(p.size()), p));
        }
    }
    plan_.push_back(Do(Step::Quiz));
    plan_.push_back(Do(Step::TrueFalse));
    plan_.push_back(Do(Step::Info));
    plan_.push_back(Do(Step::Questions));
    plan_.push_back(Do(Step::Essays));
    // Reviews come after the learner's own essays, since DoReview does nothing until those were
    // accepted.
    for (int r = 0; r < reviewsWanted_; ++r) plan_.push_back(Do(Step::Review));
    for (int mission = 1; mission <= 3; ++mission)
        plan_.push_back(Do(Step::Mission, mission, std::bernoulli_distribution(0.6)(rng_) ? 1 : 0));
    plan_.push_back(Do(Step::Ranking));
    plan_.push_back(Do(Step::Status));
}

// Replaces the course plan with the read-back plan. The ranking check works from the state of all
// classmates, so their course steps have to be over by then.
void Learner::BeginChecks() {
    next_ = 0;
    if (id_.empty()) {  // never logged in: nothing of theirs to read back
        plan_.clear();
        return;
    }
    plan_ = {Do(Step::CheckProgress), Do(Step::CheckInfo), Do(Step::CheckStatus), Do(Step::CheckReviewsGiven)};
    if (ranksClass()) plan_.push_back(Do(Step::CheckRanking));
    // Signing out comes after the other checks because they need the session; the last step then
    // tries to write with the ended one.
    plan_.push_back(Do(Step::Logout));
    plan_.push_back(Do(Step::CheckLoggedOut));
}

WireReply Learner::Call(WireClient& wire, ScriptStats& stats, const std::string& script, const std::string& body,
                        bool get) {
    // On a GET the body becomes the query string, with no "?" when it is empty. The cookie goes
    // along on every call and is still empty before login.
    WireReply r = get ? wire.Get(script + (body.empty() ? "" : "?" + body), cookie_) : wire.Post(script, body, cookie_);
    // Only a missing reply or a status other than 200 counts as a failure here; whether the
    // content is right is judged by the caller.
    stats.Add(script, r.seconds, r.retries, !r.ok || r.status != 200);
    return r;
}

// Has three outcomes: a good reply leaves no trace, a missing one adds a sample without touching
// the counters, and a reply with the wrong content or status counts as wrong. Long bodies are cut
// to 120 characters.
void Learner::Expect(Findings& f, bool good, const std::string& what, const WireReply& r) const {
    if (good) return;
    if (!r.ok) {  // no reply: counted as failed with the script, not judged
        f.Sample("failed: learner " + std::to_string(index_) + " " + what + ": " + r.error);
        return;
    }
    f.Note(false, "learner " + std::to_string(index_) + " " + what + ": reply \"" + r.body.substr(0, 120) + "\"" +
                      (r.status != 200 ? " (HTTP " + std::to_string(r.status) + ")" : ""));
}

std::string Learner::Record(const Action& a) const {
    std::string record;
    for (size_t i = 0; i < a.picks.size(); ++i) {
        // The first `right` picks are answered correctly and the rest wrongly: with 7 of 10,
        // positions 0 to 6 are right. As the picks were shuffled, the right answers still fall on
        // random questions.
        const bool right = static_cast<int>(i) < a.right;
        if (i) record += "@";
        record += a.step == Step::Fixing
                      ? FixingEntry(banks_->Fixing(a.module, lang_).at(static_cast<size_t>(a.picks[i])), right)
                      : AssessmentEntry(banks_->Assessment(a.module, lang_).at(static_cast<size_t>(a.picks[i])), right);
    }
    return record;
}

double Learner::Next(WireClient& wire, Course& course, ScriptStats& stats, Findings& f) {
    if (next_ >= plan_.size()) return -1;
    // next_ moves on before the step runs, so a step that must be repeated has to move it back.
    // The reference points into plan_, which must not change while the step runs.
    const Action& a = plan_[next_++];
    const std::string m = std::to_string(a.module);
    // Pauses vary around a mean of think_ seconds. The lower bound avoids dividing by zero when no
    // thinking time is set.
    const double pause = std::exponential_distribution<double>(1.0 / std::max(think_, 1e-6))(rng_);
    switch (a.step) {
        case Step::SignUp: {
            auto r = Call(wire, stats, "cadastrarUsuario.php",
                          Form({{"nome", name_}, {"email", email_}, {"senha", password_}, {"type", "3"}}));
            // After a lost reply the retry finds the account the first try made.
            Expect(f, r.hadMark && (r.body == "1" || (r.uncertain && r.body == "email")), "sign-up", r);
            break;
        }
        case Step::Login: {
            auto r = Call(wire, stats, "checarLogin_v3.php",
                          Form({{"email", email_}, {"senha", password_}, {"codigoTurma", classCode_}}));
            const auto parts = Split(r.body, '#');
            // Part 1 must be the type sent at sign-up and part 4 the name. The id and the class id
            // have to be digits, because later steps send them back and the ranking check turns
            // the id into a number.
            const bool good = parts.size() == 7 && Digits(parts[0]) && parts[1] == "3" && parts[4] == name_ &&
                              Digits(parts[5]) && !parts[6].empty() && !r.cookie.empty();
            Expect(f, good, "login with class code " + classCode_, r);
            if (!good) {
                // Skipping to the end drops the rest of the course. id_ stays empty, so
                // BeginChecks later finds nothing to check and the ranking check leaves this
                // learner out.
                next_ = plan_.size();  // nothing else can run without a session
                return -1;
            }
            id_ = parts[0];
            classId_ = parts[5];
            cookie_ = r.cookie;
            break;
        }
        case Step::Device: {
            auto r = Call(wire, stats, "insertUser_3DMoravel.php",
                          Form({{"userId", "device-" + course.settings.tag + "-" + std::to_string(index_)},
                                {"deviceModel", "LoadPhone 1"},
                                {"deviceName", "load"},
                                {"deviceOS", "Android 14"},
                                {"deviceType", "Handheld"},
                                {"nativeLanguage", lang_ == "en"   ? "English"
                                                   : lang_ == "pt" ? "Portuguese"
                                                                   : "Spanish"},
                                {"fromApp", "Moravel"}}));
            Expect(f, r.body == "1", "device record", r);
            break;
        }
        case Step::Screen: {
            auto r = Call(wire, stats, "enviarTelaGA.php", Form({{"screen", "Cell " + lang_}}), true);
            Expect(f, r.body == "1", "screen event", r);
            break;
        }
        case Step::FirstProgress: {
            auto r = Call(wire, stats, "pegarProgresso.php",
                          Form({{"idUsuario", id_}, {"idModulo", "0"}, {"submodulo", "0"}}));
            // "0" is the reply for no progress at all, so this step has to run before the first
            // module writes any.
            Expect(f, r.hadMark && r.body == "0", "progress of a new learner", r);
            break;
        }
        case Step::Ranking: {
            auto r = Call(wire, stats, "getRanking.php", "", true);
            bool good = r.hadMark;
            try {
                // Parsing and at() throw on broken JSON or a missing key, and the handler turns
                // both into a bad reply. Ids and points are expected as strings, not numbers.
                const auto rows = nlohmann::json::parse(r.body);
                good = good && rows.is_array() && rows.size() <= 50;
                for (const auto& row : rows)
                    good = good && row.at("id").is_string() && row.at("nome").is_string() &&
                           row.at("pontuacao").is_string();
            } catch (const std::exception&) {
                good = false;
            }
            Expect(f, good, "ranking", r);
            break;
        }
        case Step::Content:
        case Step::ChallengeOpen: {
            const bool content = a.step == Step::Content;
            auto r = Call(wire, stats, "alterarProgresso.php",
                          Form({{"idUsuario", id_},
                                {"idModulo", m},
                                {"submodulo", content ? "c" : "d"},
                                {"valor", content ? "1.0" : "0.0"}}));
            Expect(f, r.body == "1", "progress mark of module " + m, r);
            // Only an acknowledged mark is remembered, so a refused or unanswered write is not
            // demanded later. Opening a challenge stores 0 under "d", which the attempt then
            // overwrites.
            if (r.body == "1") {
                progress_[{a.module, content ? "c" : "d"}] = content ? 1 : 0;
                if (content) contentRead_.insert(a.module);
            }
            break;
        }
        case Step::Challenge: {
            // Module 5 solved gives "501#membrana,ribossomo#1#25".
            const std::string record = std::to_string(a.module * 100 + 1) + "#membrana,ribossomo#" +
                                       std::to_string(a.right) + "#" + std::to_string(20 + a.module);
            auto r = Call(wire, stats, "cadastrarTentativa.php",
                          Form({{"idUsuario", id_},
                                {"idModulo", m},
                                {"idTurma", classId_},
                                {"submodulo", "d"},
                                {"tentativa", record},
                                {"lang", lang_}}));
            Expect(f, r.hadMark && r.body == std::to_string(a.right), "challenge of module " + m, r);
            if (r.body == std::to_string(a.right)) {
                progress_[{a.module, "d"}] = a.right;
                if (a.right) challengesSolved_.insert(a.module);
            }
            break;
        }
        case Step::Fixing:
        case Step::Assessment: {
            const std::string kind = a.step == Step::Fixing ? "j" : "a";
            auto r = Call(wire, stats, "cadastrarTentativa.php",
                          Form({{"idUsuario", id_},
                                {"idModulo", m},
                                {"idTurma", classId_},
                                {"submodulo", kind},
                                {"tentativa", Record(a)},
                                {"lang", lang_}}));
            // A percentage rounded to two decimals: 7 of 10 gives 70, and 2 of 3 gives 6667 / 100
            // = 66.67. The reply is compared with a small tolerance because both values are
            // doubles.
            const double grade = std::round(10000.0 * a.right / static_cast<double>(a.picks.size())) / 100;
            double got = -1;
            const bool good = r.hadMark && GradeText(r.body, got) && std::fabs(got - grade) < 0.001;
            Expect(f, good,
                   (kind == "j" ? "fixing games of module " : "assessment of module ") + m + " (expected " +
                       Fixed2(grade) + ")",
                   r);
            if (good) {
                // try_emplace inserts only when there is no grade yet, and max then keeps the
                // better one. After 90 and then 60, the expected progress is still 90.
                auto& best = progress_.try_emplace({a.module, kind}, grade).first->second;
                best = std::max(best, grade);
            }
            break;
        }
        case Step::Quiz:
        case Step::TrueFalse: {
            const bool quiz = a.step == Step::Quiz;
            auto r = Call(wire, stats, "sendScore.php",
                          Form({{"useremail", email_},
                                {"answers", quiz ? "2;1;3;1;4;2;2;1" : "V;F;V;V;F;text answer"},
                                {"score", quiz ? "0" : "4"},
                                {"answers_is_correct", quiz ? "" : "1;1;0;1;1;1"},
                                {"result", quiz ? "Mitocondria" : "4/6"},
                                {"type", quiz ? "quiz" : "preteste"}}));
            Expect(f, r.body == "1", quiz ? "questionnaire result" : "true/false result", r);
            if (quiz && r.body == "1") quizSent_ = true;
            break;
        }
        case Step::Info:
        case Step::CheckInfo: {
            auto r = Call(wire, stats, "getInfo.php", Form({{"useremail", email_}}));
            // Two flags: the first is 1 once the challenges of all twelve modules are solved, the
            // second once the questionnaire was accepted. Eleven solved plus the questionnaire
            // gives "0#1".
            const std::string want =
                std::string(challengesSolved_.size() == 12 ? "1" : "0") + "#" + (quizSent_ ? "1" : "0");
            // In the final check a flag that is 0 where 1 was expected means an acknowledged write
            // has gone, so it counts as lost. A flag that is 1 too early, or a malformed reply,
            // goes to Expect as wrong.
            if (a.step == Step::CheckInfo && r.ok && r.body != want && r.body.size() == 3 && r.body[1] == '#' &&
                (r.body[0] < want[0] || r.body[2] < want[2]))
                f.Note(true, "learner " + std::to_string(index_) + " course info \"" + r.body + "\", expected \"" +
                                 want + "\"");
            else Expect(f, r.body == want, "course info (expected " + want + ")", r);
            break;
        }
        case Step::Questions: {
            auto r = Call(wire, stats, "pegarQuestoesAvaliacao.php", Form({{"idUsuario", id_}, {"lang", lang_}}));
            const auto q = Split(r.body, '#');
            // Both numbers must differ and start from 1, which leaves 0 free to mean that no
            // questions were received.
            const bool good = q.size() == 2 && Digits(q[0]) && Digits(q[1]) && q[0] != q[1] && std::stoi(q[0]) >= 1 &&
                              std::stoi(q[1]) >= 1;
            Expect(f, good, "essay questions", r);
            if (good) {
                questions_[0] = std::stoi(q[0]);
                questions_[1] = std::stoi(q[1]);
            }
            break;
        }
        case Step::Essays: {
            // Without question numbers there is nothing to answer, so essaysSent_ is not set and
            // the reviews are skipped as well.
            if (!questions_[0]) break;
            std::string tentativa;
            for (int i = 0; i < 2; ++i) {
                // Questions arrive counted from 1 and are sent counted from 0: question 4 goes out
                // as "3#...". The text is kept so that a reviewing classmate can compare it with
                // what the queue delivers.
                essayParts_[i] = EssayParts(course.settings.tag, index_, questions_[i] - 1);
                tentativa += (i ? "@" : "") + std::to_string(questions_[i] - 1) + "#" + essayParts_[i] + "#" +
                             std::to_string(60 + i);
            }
            const std::string body =
                Form({{"idUsuario", id_}, {"idTurma", classId_}, {"lang", lang_}, {"tentativa", tentativa}});
            auto r = Call(wire, stats, "cadastrarTentativaAvaliacao.php", body);
            // Each upload is a new attempt: after a lost reply, ask whether the first one arrived
            // before sending again.
            if (r.ok && r.uncertain) {
                auto s = Call(wire, stats, "pegarStatusAvaliacao.php", Form({{"idUsuario", id_}, {"lang", lang_}}));
                // Status "0" means that the first upload never arrived, so it is sent again. Any
                // other status shows a stored attempt, and the reply is then treated as accepted.
                if (s.ok && s.body == "0") r = Call(wire, stats, "cadastrarTentativaAvaliacao.php", body);
                else if (s.ok) r.body = "1";
            }
            Expect(f, r.body == "1", "essays", r);
            essaysSent_ = r.body == "1";
            break;
        }
        case Step::Review: DoReview(wire, course, stats, f); break;
        case Step::Mission: {
            const std::string progress = a.right ? "1.00" : "0.50";
            auto r = Call(wire, stats, "cadastrarTentativaMissao.php",
                          Form({{"idUsuario", id_},
                                {"idTurma", classId_},
                                {"idMissao", m},
                                {"progressoMissao", progress},
                                {"respostasMissao", "0#12#arrastou mRNA|| dentro nucleo||#1@1#7##0@"},
                                {"respostasTabuleiro", a.module == 1 ? "casa 3||casa 7||" : ""},
                                {"lang", lang_}}));
            Expect(f, r.body == "1", "mission " + m, r);
            // Only a finished mission counts towards the expected points; one sent with progress
            // 0.50 is judged by its reply alone.
            if (r.body == "1" && a.right) missionsDone_.insert(a.module);
            break;
        }
        case Step::Status:
        case Step::CheckStatus: {
            auto r = Call(wire, stats, "pegarStatusAvaliacao.php", Form({{"idUsuario", id_}, {"lang", lang_}}));
            // With no accepted essays the only right status is "0", in both the course and the
            // final check.
            if (!essaysSent_) {
                Expect(f, r.body == "0", "essay status without essays", r);
                break;
            }
            const auto parts = Split(r.body, '#');
            static const std::regex date(R"([0-9]{2}/[0-9]{2}/[0-9]{4})");
            double grade = -1;
            bool good =
                parts.size() == 3 && Digits(parts[0]) && GradeText(parts[1], grade) && std::regex_match(parts[2], date);
            // During the course classmates may add reviews at any moment, so only the shape of the
            // reply is judged then. Count and mean are compared in the final check alone.
            if (good && a.step == Step::CheckStatus) {
                std::vector<double> scores;
                {
                    // Classmates append to this list in DoReview under the same lock, so it is
                    // copied here and the copy used afterwards.
                    std::lock_guard lock(course.reviewsLock);
                    scores = scoresReceived_;
                }
                // The grade is 0 until there are two reviews. Scores of 75, 75 and 100 give 83.33,
                // and a single 100 still gives 0.
                const double mean = scores.size() >= 2
                                        ? std::round(100 * std::accumulate(scores.begin(), scores.end(), 0.0) /
                                                     static_cast<double>(scores.size())) /
                                              100
                                        : 0;
                const size_t reviews = std::stoul(parts[0]);
                // Fewer reviews than were acknowledged means lost data. More reviews, or a
                // different mean, falls through to Expect as wrong.
                if (reviews < scores.size()) {
                    f.Note(true, "learner " + std::to_string(index_) + " essay status \"" + r.body +
                                     "\": " + std::to_string(scores.size()) + " reviews were acknowledged");
                    break;
                }
                good = reviews == scores.size() && std::fabs(grade - mean) < 0.001;
                Expect(f, good, "essay status (expected " + std::to_string(scores.size()) + "#" + Fixed2(mean) + ")",
                       r);
                break;
            }
            Expect(f, good, "essay status", r);
            break;
        }
        case Step::CheckProgress: {
            auto r = Call(wire, stats, "pegarProgresso.php",
                          Form({{"idUsuario", id_}, {"idModulo", "0"}, {"submodulo", "0"}}));
            // Without a usable download the comparison would report every stored value as missing,
            // so the step ends here.
            if (!r.ok || !r.hadMark) {
                Expect(f, false, "progress download", r);
                break;
            }
            std::map<std::pair<int, std::string>, double> stored;
            bool good = true;
            // A body of "0" stands for no progress and leaves `stored` empty. Otherwise each entry
            // is module#submodule#grade, and malformed ones are left out and make the reply count
            // as wrong.
            if (r.body != "0")
                for (const auto& entry : Split(r.body, '@')) {
                    const auto e = Split(entry, '#');
                    double v = -1;
                    if (e.size() != 3 || !Digits(e[0]) || !GradeText(e[2], v)) good = false;
                    else stored[{std::stoi(e[0]), e[1]}] = v;
                }
            Expect(f, good, "progress download", r);
            // Compares what was acknowledged with what is stored: a missing or lower value is
            // lost, a higher one is wrong. An expected 90 found as 60 is therefore lost.
            for (const auto& [key, value] : progress_) {
                auto it = stored.find(key);
                const std::string what =
                    "learner " + std::to_string(index_) + " progress " + std::to_string(key.first) + "#" + key.second;
                if (it == stored.end()) f.Note(true, what + " missing, " + Fixed2(value) + " was acknowledged");
                else if (std::fabs(it->second - value) >= 0.001)
                    f.Note(it->second < value, what + " is " + Fixed2(it->second) + ", expected " + Fixed2(value));
            }
            // The opposite direction: an entry this learner never had acknowledged must not be
            // there.
            for (const auto& [key, value] : stored)
                if (!progress_.count(key))
                    f.Note(false, "learner " + std::to_string(index_) + " progress " + std::to_string(key.first) + "#" +
                                      key.second + " stored but never sent");
            break;
        }
        case Step::CheckReviewsGiven: {
            auto r = Call(wire, stats, "pegarNQuestoesCorrigidas.php", Form({{"idUsuario", id_}}));
            // The expected number includes reviews whose first try arrived although its reply was
            // lost, because DoReview counts those too.
            Expect(f, r.body == std::to_string(reviewsGiven_),
                   "reviews given (expected " + std::to_string(reviewsGiven_) + ")", r);
            break;
        }
        case Step::CheckRanking: CheckClassRanking(wire, course, stats, f); break;
        case Step::Logout: {
            auto r = Call(wire, stats, "encerrarSessao.php", Form({{"idUsuario", id_}}));
            // A retry after a lost reply finds the session already ended.
            Expect(f, r.body == "1" || (r.uncertain && r.body == "0"), "sign-out", r);
            // Other processes on the database may honour the session for as long as they
            // remember it; past that, every one must refuse it.
            return moravel::server::kSessionCacheSeconds + 1.0;
        }
        case Step::CheckLoggedOut: {
            // The old cookie is still sent, so this tests the ended session and not a missing one.
            // Module 14 is outside the study modules that the expected points count.
            auto r = Call(wire, stats, "alterarProgresso.php",
                          Form({{"idUsuario", id_}, {"idModulo", "14"}, {"submodulo", "c"}, {"valor", "1.0"}}));
            Expect(f, r.body == "0", "write with an ended session", r);
            break;
        }
    }
    return next_ < plan_.size() ? pause : -1;
}

// Takes one attempt from the queue, proves that it holds a classmate's own essays, sends a review
// and records the score with the author. Each stage ends the step when it fails, so nothing is
// counted unless the server stored the review.
void Learner::DoReview(WireClient& wire, Course& course, ScriptStats& stats, Findings& f) {
    if (!essaysSent_) return;
    auto r = Call(wire, stats, "pegarAvaliacaoFila.php", Form({{"idUsuario", id_}, {"lang", lang_}}));
    if (r.body == "0") {
        // Classmates may not have sent their essays yet: look again a little later.
        if (r.ok && ++queuePolls_ < 8) --next_;
        return;
    }
    const auto parts = Split(r.body, '@');
    std::vector<std::pair<std::string, std::string>> essays;
    // The reply is an attempt id followed by two essays, each question#text. An attempt this
    // learner has already reviewed must not come back.
    bool good = parts.size() == 3 && Digits(parts[0]) && !reviewedAttempts_.count(parts[0]);
    int author = -1;
    for (size_t i = 1; good && i < parts.size(); ++i) {
        const auto hash = parts[i].find('#');
        if (hash == std::string::npos) good = false;
        else essays.emplace_back(parts[i].substr(0, hash), parts[i].substr(hash + 1));
    }
    // essays[0] can be read here because `good` now means that both essays were split. The
    // author's index is then checked against the list before it is used, and it must not be the
    // reviewer's own.
    if (good) author = AuthorOf(essays[0].second, course.settings.tag);
    good = good && author >= 0 && author < static_cast<int>(course.learners->size()) && author != index_;
    if (good) {
        const Learner& them = (*course.learners)[static_cast<size_t>(author)];
        // Queue entries come from the reviewer's own class, with the author's own two essays.
        good = them.classCode_ == classCode_;
        for (int i = 0; good && i < 2; ++i)
            good = essays[static_cast<size_t>(i)].first == std::to_string(them.questions_[i] - 1) &&
                   essays[static_cast<size_t>(i)].second == them.essayParts_[i];
    }
    Expect(f, good, "review queue", r);
    if (!good) return;
    // Levels adding up to 6, 9 or 12 of 12: review scores of 50, 75 and 100.
    const int total = 3 * std::uniform_int_distribution<int>(2, 4)(rng_);
    std::array<int, 6> levels{};
    // Hands out one level at a time to random criteria, each taking at most 2. Six criteria hold
    // 12 at most, which is the largest total, so the loop always ends.
    for (int given = 0; given < total;) {
        auto& l = levels[static_cast<size_t>(std::uniform_int_distribution<int>(0, 5)(rng_))];
        if (l < 2) ++l, ++given;
    }
    std::string correcao;
    // The first three levels belong to the first essay and the last three to the second, for
    // example "3#2||1||0@5#1||1||1" for a total of 6.
    for (int i = 0; i < 2; ++i)
        correcao += (i ? "@" : "") + essays[static_cast<size_t>(i)].first + "#" + std::to_string(levels[i * 3]) + "||" +
                    std::to_string(levels[i * 3 + 1]) + "||" + std::to_string(levels[i * 3 + 2]);
    auto s = Call(wire, stats, "cadastrarCorrecao.php",
                  Form({{"idCorretor", id_}, {"idAvaliacao", parts[0]}, {"correcao", correcao}}));
    // One review per reviewer and attempt: a retry refused after a lost reply means the first try arrived.
    const bool stored = s.body == "1" || (s.uncertain && s.body == "0");
    Expect(f, stored, "review of attempt " + parts[0], s);
    if (!stored) return;
    reviewedAttempts_.insert(parts[0]);
    ++reviewsGiven_;
    // The author may be reading these scores in their own status check, so the append needs the
    // lock. A total of 9 is stored as 75.
    std::lock_guard lock(course.reviewsLock);
    (*course.learners)[static_cast<size_t>(author)].scoresReceived_.push_back(100.0 * total / 12);
}

// Works out the ranking points from acknowledged actions alone. A module with its content read,
// the challenge solved, games at 80 and assessment at 90 gives 10 + 10 + 8 + 18 = 46. Games or
// assessments below the pass mark give nothing.
double Learner::ExpectedPoints() const {
    double points = 0;
    for (const auto& [key, value] : progress_) {
        if (key.first < 2 || key.first > 13) continue;
        if (key.second == "c") points += 10;
        else if (key.second == "j" && value >= kPassMark) points += value / 10;
        else if (key.second == "a" && value >= kPassMark) points += value / 5;
    }
    points += 10.0 * static_cast<double>(challengesSolved_.size()) + 20.0 * static_cast<double>(missionsDone_.size());
    // Only the first two reviews given earn points, so this adds 10 at most.
    points += 5.0 * std::min(reviewsGiven_, 2);
    // The bonus needs at least two received reviews with a mean at the pass mark: 50 and 75 give
    // 62.5 and miss it, 50 and 100 give 75 and earn it. The size test also keeps the division away
    // from zero.
    if (scoresReceived_.size() >= 2 && std::accumulate(scoresReceived_.begin(), scoresReceived_.end(), 0.0) /
                                               static_cast<double>(scoresReceived_.size()) >=
                                           kPassMark)
        points += 30;
    return points;
}

// Builds the expected table from all learners of the class, downloads the real one and compares
// them twice: row by row through the id for names and points, then by position for the order.
void Learner::CheckClassRanking(WireClient& wire, Course& course, ScriptStats& stats, Findings& f) {
    struct Row {
        long long id;
        std::string name;
        long long points;
    };
    std::vector<Row> want;
    for (const auto& l : *course.learners)
        if (l.classCode_ == classCode_ && !l.id_.empty()) {
            const auto points = std::llround(l.ExpectedPoints());
            // Learners without points are not expected to appear in the ranking.
            if (points > 0) want.push_back({std::stoll(l.id_), l.name_, points});
        }
    // Equal points are ordered by the lower id, which gives the expected table a single possible
    // order. Sorting has to come before the cut to 50, or the wrong learners would be dropped.
    std::sort(want.begin(), want.end(),
              [](const Row& a, const Row& b) { return a.points != b.points ? a.points > b.points : a.id < b.id; });
    if (want.size() > 50) want.resize(50);
    auto r = Call(wire, stats, "getRanking.php", "", true);
    std::vector<Row> got;
    try {
        for (const auto& row : nlohmann::json::parse(r.body))
            got.push_back({std::stoll(row.at("id").get<std::string>()), row.at("nome").get<std::string>(),
                           std::stoll(row.at("pontuacao").get<std::string>())});
    } catch (const std::exception&) {
        Expect(f, false, "class ranking", r);
        return;
    }
    std::map<long long, const Row*> byId;
    // The map points into `got`, which must not grow from here on.
    for (const auto& row : got) byId[row.id] = &row;
    // A difference in size already rules out the right order, and it keeps got[i] below from being
    // read past its end.
    bool order = got.size() == want.size();
    for (size_t i = 0; i < want.size(); ++i) {
        auto it = byId.find(want[i].id);
        const std::string who = "class " + classCode_ + " ranking of " + want[i].name;
        if (it == byId.end()) f.Note(true, who + " missing, expected " + std::to_string(want[i].points) + " points");
        else if (it->second->points != want[i].points || it->second->name != want[i].name)
            f.Note(it->second->points < want[i].points, who + ": " + std::to_string(it->second->points) +
                                                            " points, expected " + std::to_string(want[i].points));
        // Stops comparing positions after the first mismatch, so a wrong order is reported once
        // for the class and not once per learner.
        if (order && got[i].id != want[i].id) order = false;
    }
    Expect(f, order, "class " + classCode_ + " ranking order (" + std::to_string(want.size()) + " learners expected)",
           r);
}

}  // namespace moravel::load
