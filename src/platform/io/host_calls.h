// Calls a hosting page makes into the app (the browser build's JavaScript entry points), by
// name with one text argument. The app registers what it answers; a backend that has a host
// passes the calls on. A call to a name nobody registered is refused. Queries answer with
// text (what the page's scripts read back of the app).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace mv {

class HostCalls {
public:
    using Handler = std::function<void(const std::string& argument)>;
    using Query = std::function<std::string(const std::string& argument)>;

    void Register(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
    // False when no handler has that name.
    bool Call(const std::string& name, const std::string& argument) {
        auto it = handlers_.find(name);
        if (it == handlers_.end()) return false;
        it->second(argument);
        return true;
    }

    void RegisterQuery(const std::string& name, Query query) { queries_[name] = std::move(query); }
    // Nothing when no query has that name.
    std::optional<std::string> Ask(const std::string& name, const std::string& argument) const {
        auto it = queries_.find(name);
        if (it == queries_.end()) return std::nullopt;
        return it->second(argument);
    }

private:
    std::map<std::string, Handler> handlers_;
    std::map<std::string, Query> queries_;
};

}  // namespace mv
