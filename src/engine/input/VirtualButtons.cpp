/*
 * Keeps one static table of named controls and passes presses, releases, clicks and the back key
 * to the handlers set for them. The observer is told before the handler runs. Tokens tie a
 * registration to its removal, and the back flag stays up until the frame or the whole table is
 * cleared.
 */
#include "engine/input/VirtualButtons.hpp"

#include <algorithm>

VirtualButtons::Entry* VirtualButtons::FindEntry(const std::string& name) {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

namespace {
std::shared_ptr<const VirtualButtons::Handler> Share(VirtualButtons::Handler h) {
    // An empty handler becomes a null pointer, so Press and Release need to test only the pointer
    // before the call.
    if (!h) return nullptr;
    return std::make_shared<const VirtualButtons::Handler>(std::move(h));
}
}  // namespace

int VirtualButtons::Register(const std::string& name, Handler onPress, Handler onRelease) {
    const int token = nextToken_++;
    // A replaced control takes a new token and starts unheld. If "jump" was registered as 1 and
    // again as 2, Unregister(1) finds nothing and the newer control stays.
    if (Entry* e = FindEntry(name)) {
        *e = Entry{token, name, Share(std::move(onPress)), Share(std::move(onRelease)), false};
        return token;
    }
    entries_.push_back(Entry{token, name, Share(std::move(onPress)), Share(std::move(onRelease)), false});
    return token;
}

void VirtualButtons::Unregister(int token) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; }),
                   entries_.end());
}

bool VirtualButtons::Press(const std::string& name) {
    Entry* e = FindEntry(name);
    if (!e) return false;
    // Set before the callbacks, so that they already see the control in IsHeld and HeldCount. A
    // control without a press handler still counts as held.
    e->held = true;
    Notify(Action::Press, name);
    if (e->onPress) {
        const std::shared_ptr<const Handler> h = e->onPress;  // the handler may unregister controls
        (*h)();
    }
    return true;
}

bool VirtualButtons::Release(const std::string& name) {
    Entry* e = FindEntry(name);
    if (!e) return false;
    e->held = false;
    Notify(Action::Release, name);
    if (e->onRelease) {
        const std::shared_ptr<const Handler> h = e->onRelease;
        (*h)();
    }
    return true;
}

bool VirtualButtons::IsHeld(const std::string& name) {
    const Entry* e = FindEntry(name);
    return e && e->held;
}

int VirtualButtons::HeldCount() {
    int n = 0;
    for (const auto& e : entries_) n += e.held ? 1 : 0;
    return n;
}

bool VirtualButtons::Has(const std::string& name) { return FindEntry(name) != nullptr; }

void VirtualButtons::SetClickHandler(ClickHandler handler) { click_ = std::move(handler); }
bool VirtualButtons::Click(const std::string& objectName) {
    Notify(Action::Click, objectName);
    return click_ && click_(objectName);
}

void VirtualButtons::SetObserver(Observer observer) { observer_ = std::move(observer); }
void VirtualButtons::SetBackHandler(BackHandler handler) { back_ = std::move(handler); }

void VirtualButtons::Back() {
    // Raised first, so the observer and the handler can both read it through BackPressedThisFrame.
    backThisFrame_ = true;
    Notify(Action::Back, "back");
    if (back_) back_();
}

bool VirtualButtons::BackPressedThisFrame() { return backThisFrame_; }
void VirtualButtons::ClearFrame() { backThisFrame_ = false; }

void VirtualButtons::Clear() {
    // nextToken_ is left running, so a token handed out before the clear does not match a control
    // registered after it.
    entries_.clear();
    click_ = nullptr;
    back_ = nullptr;
    observer_ = nullptr;
    backThisFrame_ = false;
}
