#pragma once
#include <functional>
#include <utility>
#include <vector>

// A multicast notification: handlers are added and removed by token and called in the order
// they were added. Calling with no handlers does nothing.
template <class... Args>
class Action {
public:
    using Handler = std::function<void(Args...)>;
    int Add(Handler h) {
        handlers_.push_back({next_, std::move(h)});
        return next_++;
    }
    void Remove(int token) {
        for (size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i].first == token) {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        // A copy, so handlers may add or remove handlers while being called.
        const auto copy = handlers_;
        for (const auto& h : copy) h.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};
