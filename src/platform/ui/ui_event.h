// A typed event with listeners, for widget callbacks (onClick, onValueChanged, onEndEdit).
#pragma once

#include <functional>
#include <vector>

namespace mv {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Calls a copy of the list, so a listener may add or remove listeners safely.
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace mv
