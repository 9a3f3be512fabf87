/*
 * Keeps one learner record alive across scene loads and passes a web page's login to the object
 * tagged "ManagerCell".
 */
#include "course/manager.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "shell/pref_keys.h"

namespace moravel {

mv::Ref<Manager> Manager::instance;

void Manager::Awake() {
    if (instance && instance.get() != this) {
        // A scene loaded again may bring its own Manager; the surviving record wins, so the login
        // is kept.
        engine().scenes().DestroyImmediate(gameObject());
        return;
    }
    instance = ref<Manager>();
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void Manager::WebLogin(const std::string& email) {
    engine().prefs().SetString(keys::useremail, email);
    if (auto* cell = engine().scenes().FindWithTag("ManagerCell"))
        for (auto* target : cell->GetComponents<WebLoginTarget>()) target->RunGetInfo();
}

}  // namespace moravel
