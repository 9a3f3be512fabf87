/*
 * Sets the scene's language from the device at start and reports to the analytics: device fields
 * at once, the game start a tenth of a second later, banner clicks on request.
 */
#include "explorer/legacy/manager_old_version.h"

#include "platform/engine.h"
#include "platform/io/device.h"
#include "shell/cross_app_analytics.h"
#include "shell/google_analytics.h"

namespace moravel {

void ManagerOldVersion::Start() {
    // This scene follows the device language, whatever language the course stored.
    const std::string& device = engine().device().systemLanguage;
    // The codes must match exactly: "pt" gives 1, while "pt-BR" would give 0 like any other
    // language.
    language = device == "pt" ? 1 : device == "es" ? 2 : 0;
    SendDataToDB("insertUser_3DMoravel.php", DeviceFieldNames(), DeviceFieldValues(engine()));
    Invoke("SendGameInit", 0.1f, [this] { SendGameInit(); });
}

void ManagerOldVersion::SendGameInit() {
    LogScreen(engine().device().isEditor ? "Game Init WebPlayer" : "Game Init Android");
}

void ManagerOldVersion::SendDataToDB(const std::string& php, std::vector<std::string> fields,
                                     std::vector<std::string> values) {
    // The moravel:: prefix is needed because the member of the same name hides the free function.
    StartTask(moravel::SendDataToDB(engine(), analyticsBaseURL, php, std::move(fields), std::move(values)));
}

void ManagerOldVersion::SendTalvexBannerClick(const std::string& fromLink) {
    StartTask(moravel::SendTalvexBannerClick(engine(), analyticsBaseURL, fromLink));
}

}  // namespace moravel
