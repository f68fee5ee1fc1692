#pragma once
#include <functional>
#include <utility>
#include <vector>

// A list of listeners, as the UI's click, press and value events. Listeners may add or remove
// listeners (or destroy the button) while it is being invoked.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener fn) {
        listeners_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void RemoveListener(int id) {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].first == id) {
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& l : copy) l.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};
