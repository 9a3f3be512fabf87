/*
 * Keeps one reporting object alive across scene changes and starts the course. Awake() settles
 * which object is the singleton, Start() stores the base URL and shows the loading text, and a
 * timer then loads the cell scene. Reports read the base URL back from the preferences, so
 * ServerURL() has to run before the first of them.
 */
#include "shell/google_analytics.h"

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "platform/ui/label.h"
#include "shell/language.h"
#include "shell/learner_texts.h"
#include "shell/pref_keys.h"
#include "shell/scene_choice.h"

namespace moravel {

mv::Ref<GoogleAnalytics> GoogleAnalytics::instance;

void GoogleAnalytics::Awake() {
    if (instance && instance.get() != this) {
        // A reloaded intro brings a second singleton: it goes before anything of it starts.
        duplicate_ = true;
        // The return leaves instance on the first object and keeps the duplicate from being marked
        // to survive scene changes.
        engine().scenes().DestroyImmediate(gameObject());
        return;
    }
    instance = ref<GoogleAnalytics>();
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void GoogleAnalytics::Start() {
    if (duplicate_) return;
    ServerURL();
}

void GoogleAnalytics::ServerURL() {
    auto& prefs = engine().prefs();
    prefs.SetString(keys::serverURL, baseURL);
    if (auto* label = loadingTxt.get()) {
        label->gameObject().SetActive(true);
        // A stored -1 (not chosen) has no table here, so the label then keeps the text it was
        // built with.
        if (const LearnerTexts* texts = LearnerTexts::For(engine(), prefs.GetInt(keys::language, 0)))
            label->text = texts->loading;
    }
    Invoke("SelectLanguage", 2.5f, [this] { SelectLanguage(); });
}

void GoogleAnalytics::SelectLanguage() { LoadCellSceneOfStoredLanguage(engine()); }

void GoogleAnalytics::LoadScene(const std::string& str) { engine().scenes().LoadScene(str); }

void GoogleAnalytics::LogScreen(const std::string& title) {
    std::string base = engine().prefs().GetString(keys::serverURL);
    // The script name is appended directly, so the stored base must end with "/". Escaping keeps a
    // title with "&" or "=" inside its one parameter.
    StartTask(Report(base + "enviarTelaGA.php?screen=" + mv::FormEscape(title)));
}

void GoogleAnalytics::LogEvent(const std::string& evento, const std::string& paramName, const std::string& paramValue) {
    std::string base = engine().prefs().GetString(keys::serverURL);
    StartTask(Report(base + "enviarEventoGA.php?evento=" + mv::FormEscape(evento) +
                     "&paramName=" + mv::FormEscape(paramName) + "&paramValue=" + mv::FormEscape(paramValue)));
}

// The address is taken by value because the task can outlive the caller's temporary string. A
// failed request is only logged; nothing is retried.
mv::Task GoogleAnalytics::Report(std::string address) {
    auto request = engine().http().Get(address);
    co_await mv::WaitFor(*request);
    if (request->failed()) mv::log::Warn("usage report failed: " + request->error());
}

void LogScreen(const std::string& title) {
    if (auto* ga = GoogleAnalytics::instance.get()) ga->LogScreen(title);
}

void LogEvent(const std::string& evento, const std::string& paramName, const std::string& paramValue) {
    if (auto* ga = GoogleAnalytics::instance.get()) ga->LogEvent(evento, paramName, paramValue);
}

}  // namespace moravel
