/*
 * Posts usage records as forms to the analytics service. Field names and values travel as two
 * parallel lists, joined into pairs just before sending; failures are only logged.
 */
#include "shell/cross_app_analytics.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/io/device.h"
#include "platform/io/http.h"
#include "platform/io/text.h"

namespace moravel {

std::vector<std::string> DeviceFieldNames() {
    return {"userId", "deviceModel", "deviceName", "deviceOS", "deviceType", "nativeLanguage", "fromApp"};
}

// Must keep the order of DeviceFieldNames: the lists are paired by index, and only their lengths
// are compared.
std::vector<std::string> DeviceFieldValues(mv::Engine& engine) {
    const auto& d = engine.device();
    return {d.uniqueId, d.model, d.name, d.os, d.deviceClassName(), d.systemLanguageName(), "3DMoravel"};
}

// Takes the strings and lists by value, so the coroutine owns them while it waits; the engine must
// outlive it. Without a local network the record is dropped, not queued.
mv::Task SendDataToDB(mv::Engine& engine, std::string analyticsBase, std::string php, std::vector<std::string> fields,
                      std::vector<std::string> values) {
    if (!engine.device().localNetwork) co_return;
    if (fields.size() != values.size()) {
        mv::log::Warn("analytics record " + php + ": field and value counts differ");
        co_return;
    }
    std::vector<std::pair<std::string, std::string>> form;
    for (size_t i = 0; i < fields.size(); ++i) form.emplace_back(fields[i], values[i]);
    auto request = engine.http().PostForm(analyticsBase + php, std::move(form));
    co_await mv::WaitFor(*request);
    if (request->failed()) mv::log::Warn("Error sending to " + php);
}

mv::Task SendTalvexBannerClick(mv::Engine& engine, std::string analyticsBase, std::string fromLink) {
    auto names = DeviceFieldNames();
    auto values = DeviceFieldValues(engine);
    names.push_back("fromLink");
    values.push_back(std::move(fromLink));
    // Not a coroutine itself; it hands on SendDataToDB's task.
    return SendDataToDB(engine, std::move(analyticsBase), "insertTalvexBannerClick.php", std::move(names),
                        std::move(values));
}

}  // namespace moravel
