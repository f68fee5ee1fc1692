#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// On-screen controls by name ("left", "right", "jump", ...). Scenes register the handlers of
// their buttons; keyboard, gamepad and input scripts press them here, so every rule of the
// touch path applies to them unchanged.
class VirtualButtons {
public:
    using Handler = std::function<void()>;
    using ClickHandler = std::function<bool(const std::string& objectName)>;
    using BackHandler = std::function<void()>;
    enum class Action { Press, Release, Back, Click };
    // Sees every action that reached a control (the recorder of --record uses it).
    using Observer = std::function<void(Action, const std::string& name)>;
    static void SetObserver(Observer observer);

    // Registers (or replaces) a control; the returned token unregisters it.
    static int Register(const std::string& name, Handler onPress, Handler onRelease);
    static void Unregister(int token);
    static bool Press(const std::string& name);    // false when no such control
    static bool Release(const std::string& name);
    static bool IsHeld(const std::string& name);
    // Controls held through Press (keyboard, gamepad, scripts): the input layer counts each as a
    // finger on the screen, so that "no finger left" never fires while a key is held.
    static int HeldCount();
    static bool Has(const std::string& name);
    // The UI layer clicks buttons by object name; the input layer owns the back key.
    static void SetClickHandler(ClickHandler handler);
    static bool Click(const std::string& objectName);
    static void SetBackHandler(BackHandler handler);
    static void Back();
    // The back key was pressed during this frame (set by Back(), cleared by ClearFrame()).
    static bool BackPressedThisFrame();
    static void ClearFrame();
    static void Clear();

private:
    struct Entry {
        int token;
        std::string name;
        // Shared so that a press can keep its handler alive without copying it (a handler may
        // unregister controls while it runs).
        std::shared_ptr<const Handler> onPress, onRelease;
        bool held = false;
    };
    static Entry* FindEntry(const std::string& name);
    static inline std::vector<Entry> entries_;
    static inline int nextToken_ = 1;
    static inline ClickHandler click_;
    static inline BackHandler back_;
    static inline Observer observer_;
    static void Notify(Action action, const std::string& name) {
        if (observer_) observer_(action, name);
    }
    static inline bool backThisFrame_ = false;
};
