#pragma once
#include <functional>
#include <utility>
#include <vector>

// A multicast notification: handlers are added and removed by token and called in the order
// they were added. Calling with no handlers does nothing. Handlers may add or remove handlers
// while being called: removals take effect at once (a removed handler is not called), additions
// from the next call on. Calling allocates nothing.
template <class... Args>
class Action {
public:
    using Handler = std::function<void(Args...)>;
    int Add(Handler h) {
        const int token = next_++;
        if (invoking_ > 0) pending_.push_back({token, std::move(h)});
        else handlers_.push_back({token, std::move(h)});
        return token;
    }
    void Remove(int token) {
        for (auto& h : handlers_)
            if (h.first == token) {
                if (invoking_ > 0) {
                    h.first = 0;  // compacted when the outermost call ends
                    dirty_ = true;
                } else {
                    handlers_.erase(handlers_.begin() + (&h - handlers_.data()));
                }
                return;
            }
        for (size_t i = 0; i < pending_.size(); ++i)
            if (pending_[i].first == token) {
                pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    bool empty() const { return size() == 0; }
    size_t size() const {
        size_t n = pending_.size();
        for (const auto& h : handlers_) n += h.first != 0;
        return n;
    }
    void Clear() {
        for (auto& h : handlers_) h.first = 0;
        dirty_ = true;
        pending_.clear();
        if (invoking_ == 0) Settle();
    }
    void Invoke(Args... args) {
        if (handlers_.empty()) return;
        ++invoking_;
        const size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i)
            if (handlers_[i].first != 0) handlers_[i].second(args...);
        if (--invoking_ == 0) Settle();
    }

private:
    void Settle() {
        if (dirty_) {
            size_t w = 0;
            for (size_t r = 0; r < handlers_.size(); ++r)
                if (handlers_[r].first != 0) {
                    if (w != r) handlers_[w] = std::move(handlers_[r]);
                    ++w;
                }
            handlers_.resize(w);
            dirty_ = false;
        }
        for (auto& p : pending_) handlers_.push_back(std::move(p));
        pending_.clear();
    }
    std::vector<std::pair<int, Handler>> handlers_;
    std::vector<std::pair<int, Handler>> pending_;
    int next_ = 1;
    int invoking_ = 0;
    bool dirty_ = false;
};
