#pragma once
#include <functional>
#include <vector>

union SDL_Event;

// Platform events fanned out to whoever listens (input, UI, audio, the app). The SDL backend
// dispatches every event it pumps; headless runs dispatch none.
class EventHub {
public:
    using Listener = std::function<void(const SDL_Event&)>;
    static int Subscribe(Listener listener);  // returns a token for Unsubscribe
    static void Unsubscribe(int token);
    static void Dispatch(const SDL_Event& event);

private:
    struct Entry {
        int token;
        Listener listener;
    };
    static inline std::vector<Entry> listeners_;
    static inline int next_ = 1;
};
