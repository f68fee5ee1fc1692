/*
 * Keeps one process-wide list of listeners and calls them in subscription order for each event.
 */
#include "engine/backend/EventHub.hpp"

#include <algorithm>

int EventHub::Subscribe(Listener listener) {
    listeners_.push_back(Entry{next_, std::move(listener)});
    return next_++;
}

void EventHub::Unsubscribe(int token) {
    // Tokens are not reused after removal, so a stale or unknown one removes nothing.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.token == token; }),
                     listeners_.end());
}

void EventHub::Dispatch(const SDL_Event& event) {
    // Index loop: a listener may subscribe others while we dispatch.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].listener(event);
}
