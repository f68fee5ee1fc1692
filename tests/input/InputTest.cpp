/*
 * Feeds hand-made SDL events into EventHub and checks what the input layer makes of them: button
 * presses and releases, touches, pointer events, the back key and menu navigation. The tests
 * dispatch events, call Frame() to let the engine take them in, then read either the fixture's
 * event log or the state held by Input and VirtualButtons. Buttons and key bindings are static and
 * outlive a test, so the fixture clears both when a test ends.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/backend/EventHub.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/DesktopBindings.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/VirtualButtons.hpp"

namespace {

struct InputTest : ::testing::Test {
    Engine engine;
    // Must stay declared after engine, because members are initialised in declaration order and
    // this one is created by the engine.
    InputSystem& input = engine.AddSystem<InputSystem>(10, false);
    // Log of button callbacks in the order they ran, as the button name followed by "+" for a
    // press or "-" for a release.
    std::vector<std::string> events;

    void SetUp() override {
        // The lambdas copy name, a pointer to a string literal, so it stays valid after the loop.
        // They also hold this, which is why TearDown has to clear the buttons before the fixture
        // is destroyed.
        for (const char* name : {"left", "right", "jump", "attack", "fire", "skill"})
            VirtualButtons::Register(name, [this, name] { events.push_back(std::string(name) + "+"); },
                                     [this, name] { events.push_back(std::string(name) + "-"); });
    }
    void TearDown() override {
        VirtualButtons::Clear();
        // Undoes any rebinding a test made, also when that test stopped early at a failed ASSERT.
        DesktopBindings::ResetToDefaults();
    }
    // Runs one step of 1/60 s. The per-frame button state is cleared first, so that what the
    // engine sets during the step is still there for the test to read afterwards.
    void Frame() {
        VirtualButtons::ClearFrame();
        engine.Frame(1.0 / 60.0);
    }
    // Most tests give only the key symbol and leave the place unknown, and still expect the
    // control to react. The rebinding test passes both, and there the place decides.
    static void Key(SDL_Keycode k, bool down, bool repeat = false, SDL_Scancode place = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = place;
        e.key.repeat = repeat ? 1 : 0;
        EventHub::Dispatch(e);
    }
    static void PadButton(int button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        // The same device id as in Stick(), so that buttons and stick appear to come from one pad.
        e.cbutton.which = 3;
        e.cbutton.button = Uint8(button);
        EventHub::Dispatch(e);
    }
    static void Stick(float x) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 3;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        // Scales -1..1 to SDL's signed 16-bit axis range: 0.6 becomes 19660 and -0.7 becomes
        // -22936.
        e.caxis.value = Sint16(x * 32767);
        EventHub::Dispatch(e);
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports fingers, not pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        EventHub::Dispatch(e);
    }
};

TEST_F(InputTest, KeysPressTheOnScreenButtonsOncePerControl) {
    Key(SDLK_a, true);
    Frame();
    Key(SDLK_LEFT, true);  // a second key on the same control
    Key(SDLK_a, true, true);  // key repeat
    Frame();
    // Three key-downs on one control give a single press: A and Left arrow share "left", and the
    // repeat adds nothing. The release follows only when the last of the two keys is up.
    EXPECT_EQ(events, (std::vector<std::string>{"left+"}));
    EXPECT_TRUE(VirtualButtons::IsHeld("left"));
    Key(SDLK_a, false);
    Frame();
    EXPECT_TRUE(VirtualButtons::IsHeld("left")) << "Left arrow still holds it";
    Key(SDLK_LEFT, false);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"left+", "left-"}));

    events.clear();
    for (SDL_Keycode k : {SDLK_d, SDLK_SPACE, SDLK_j, SDLK_k, SDLK_l}) Key(k, true);
    Frame();
    for (SDL_Keycode k : {SDLK_d, SDLK_SPACE, SDLK_j, SDLK_k, SDLK_l}) Key(k, false);
    Frame();
    // Five presses inside one frame are all reported, in the order the keys went down, and so are
    // the releases.
    EXPECT_EQ(events, (std::vector<std::string>{"right+", "jump+", "attack+", "fire+", "skill+", "right-", "jump-",
                                                "attack-", "fire-", "skill-"}));
}

TEST_F(InputTest, HeldKeysCountAsFingersSoNoReleaseRecoveryFires) {
    EXPECT_EQ(Input::touchCount(), 0);
    Key(SDLK_RIGHT, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    // A large id, like those a real touch device may hand out, shows that the count doesn't depend
    // on small finger numbers.
    Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    Key(SDLK_RIGHT, false);
    Finger(SDL_FINGERUP, 987654321, 0.5f, 0.5f);
    Frame();
    // The second frame is needed because a lifted finger is still listed, as Ended, during the
    // frame in which it goes up.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, LosingFocusLetsGoOfEverythingHeld) {
    Key(SDLK_a, true);
    Key(SDLK_SPACE, true);
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EventHub::Dispatch(e);
    Frame();
    EXPECT_FALSE(VirtualButtons::IsHeld("left"));
    EXPECT_FALSE(VirtualButtons::IsHeld("jump"));
    Key(SDLK_a, false);  // the late key-up changes nothing
    Frame();
    // The exact list also proves that each button is released once: the late key-up adds no second
    // "left-". Note that the releases don't come in the order of the presses.
    EXPECT_EQ(events, (std::vector<std::string>{"left+", "jump+", "jump-", "left-"}));
}

TEST_F(InputTest, EscapeIsTheBackKeyForOneFrame) {
    Key(SDLK_ESCAPE, true);
    Frame();
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_TRUE(Input::BackKey());
    Frame();
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_TRUE(Input::BackKey()) << "still held";
    Key(SDLK_ESCAPE, false);
    Frame();
    EXPECT_FALSE(Input::BackKey());
    // Start on the pad acts as the back key as well. The empty log below shows that neither it nor
    // Escape presses an on-screen button.
    PadButton(SDL_CONTROLLER_BUTTON_START, true);
    Frame();
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_TRUE(events.empty());
}

TEST_F(InputTest, GamepadButtonsAndTheStickWithHysteresis) {
    PadButton(SDL_CONTROLLER_BUTTON_A, true);
    PadButton(SDL_CONTROLLER_BUTTON_X, true);
    Frame();
    PadButton(SDL_CONTROLLER_BUTTON_A, false);
    PadButton(SDL_CONTROLLER_BUTTON_X, false);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"jump+", "attack+", "jump-", "attack-"}));
    events.clear();
    // One stick position per frame: 0.3 is too little to press, 0.6 presses right, 0.4 keeps it
    // held, 0.2 lets go, -0.7 presses left and -0.2 lets go. The press point thus lies above 0.3
    // and the release point below 0.4, so a stick trembling around one value doesn't make the
    // button flicker.
    for (float x : {0.3f, 0.6f, 0.4f, 0.2f, -0.7f, -0.2f}) {
        Stick(x);
        Frame();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"right+", "right-", "left+", "left-"}));
}

TEST_F(InputTest, FingersAndTheMouseBecomePointerEvents) {
    Finger(SDL_FINGERDOWN, 5555, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 7777, 0.75f, 0.5f);
    Frame();
    ASSERT_EQ(Input::realTouchCount(), 2);
    // SDL's ids 5555 and 7777 are replaced by small ids, handed out from 0 in order of arrival.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Input::Phase::Began);
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[1].kind, Input::PointerKind::Down);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, Input::Phase::Stationary);
    EXPECT_TRUE(Input::pointerEvents().empty());
    Finger(SDL_FINGERUP, 5555, 0.25f, 0.5f);
    Frame();
    // An ended touch stays readable for this one frame and is dropped in the next, where the count
    // falls to 1.
    EXPECT_EQ(Input::GetTouch(0).phase, Input::Phase::Ended);
    Frame();
    EXPECT_EQ(Input::realTouchCount(), 1);
    // A new finger reuses the free id.
    Finger(SDL_FINGERDOWN, 9999, 0.1f, 0.1f);
    Frame();
    // Position in the list and id are separate things: finger 7777 has moved up to index 0 with
    // its id 1, and the new finger stands at index 1 with the freed id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);

    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 100;
    m.button.y = 50;
    EventHub::Dispatch(m);
    SDL_Event fake = m;
    fake.button.which = SDL_TOUCH_MOUSEID;  // the copy SDL makes of a finger: ignored
    EventHub::Dispatch(fake);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Two button-downs were dispatched but only one pointer event may remain. Counting the copy
    // would make each tap act twice.
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].pointerId, Input::kMousePointer);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

// Keys act by their place on the keyboard: on AZERTY the key labelled Z sits where W is and jumps.
// Rebinding moves a key to another control, and a control never loses its last key.
TEST_F(InputTest, KeysAreBoundByTheirPlaceAndCanBeRebound) {
    // Presses and releases one key over two frames and returns what that alone logged. The log is
    // cleared first, so earlier taps don't show in the result.
    auto tap = [this](SDL_Keycode symbol, SDL_Scancode place) {
        events.clear();
        Key(symbol, true, false, place);
        Frame();
        Key(symbol, false, false, place);
        Frame();
        return events;
    };
    EXPECT_EQ(tap(SDLK_z, SDL_SCANCODE_W), (std::vector<std::string>{"jump+", "jump-"}));
    // The reverse case: the symbol W at the place of Z does nothing, so the symbol is not used
    // when the place is known.
    EXPECT_TRUE(tap(SDLK_w, SDL_SCANCODE_Z).empty());

    DesktopBindings::BindKey("jump", SDL_SCANCODE_H);
    EXPECT_EQ(tap(SDLK_h, SDL_SCANCODE_H), (std::vector<std::string>{"jump+", "jump-"}));
    EXPECT_EQ(tap(SDLK_SPACE, SDL_SCANCODE_SPACE), (std::vector<std::string>{"jump+", "jump-"})) << "kept as a second key";
    // The steps build on each other and on the H binding above, so their order matters. In the
    // second step W leaves jump, which still has three keys and needs no replacement, and goes in
    // front of H in attack's list.
    const struct {
        const char* control;
        SDL_Scancode key;
        std::vector<int32_t> jump, attack;
    } steps[] = {
        // J was attack's only key: attack takes jump's old first key.
        {"jump", SDL_SCANCODE_J, {SDL_SCANCODE_J, SDL_SCANCODE_SPACE, SDL_SCANCODE_UP, SDL_SCANCODE_W}, {SDL_SCANCODE_H}},
        {"attack", SDL_SCANCODE_W, {SDL_SCANCODE_J, SDL_SCANCODE_SPACE, SDL_SCANCODE_UP}, {SDL_SCANCODE_W, SDL_SCANCODE_H}},
    };
    for (const auto& step : steps) {
        DesktopBindings::BindKey(step.control, step.key);
        EXPECT_EQ(DesktopBindings::KeysOf("jump"), step.jump) << step.control;
        EXPECT_EQ(DesktopBindings::KeysOf("attack"), step.attack) << step.control;
    }
    EXPECT_EQ(tap(SDLK_w, SDL_SCANCODE_W), (std::vector<std::string>{"attack+", "attack-"}));
    // Pad A pressed jump by default. After this it presses fire and nothing else, so a pad button
    // also belongs to one control at a time.
    DesktopBindings::BindPadButton("fire", SDL_CONTROLLER_BUTTON_A);
    events.clear();
    PadButton(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"fire+"}));
    PadButton(SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_FALSE(DesktopBindings::IsDefault());
    DesktopBindings::ResetToDefaults();
    EXPECT_TRUE(DesktopBindings::IsDefault());
    EXPECT_EQ(tap(SDLK_w, SDL_SCANCODE_W), (std::vector<std::string>{"jump+", "jump-"}));
}

// Arrows, Tab, Return and Space, and the pad's D-pad, stick, A and B, also ask the menus to move.
TEST_F(InputTest, KeysAndPadsAskForMenuNavigation) {
    using N = Input::Nav;
    // Begins a fresh input frame, feeds the events, runs the engine and returns the requests, so
    // that each comparison sees only what its own feed asked for.
    auto navOf = [this](auto feed) {
        Input::BeginFrame();
        feed();
        Frame();
        return Input::navigation();
    };
    // A repeated arrow key moves again, hence two Downs, while a repeated Space submits only once
    // in the next check.
    EXPECT_EQ(navOf([] { Key(SDLK_DOWN, true); Key(SDLK_DOWN, true, true); Key(SDLK_TAB, true); Key(SDLK_RETURN, true); }),
              (std::vector<N>{N::Down, N::Down, N::Next, N::Submit}));
    EXPECT_EQ(navOf([] { Key(SDLK_SPACE, true); Key(SDLK_SPACE, true, true); }), (std::vector<N>{N::Submit}))
        << "a held Space presses once";
    EXPECT_EQ(navOf([] {
                  PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
                  PadButton(SDL_CONTROLLER_BUTTON_A, true);
                  PadButton(SDL_CONTROLLER_BUTTON_B, true);
              }),
              (std::vector<N>{N::Up, N::Submit, N::Cancel}));
    // All four positions arrive within one frame. 0.6 gives Right, 0.9 is the same push, 0.2 lets
    // the stick return, and -0.8 gives Left, so pushes are told apart event by event and not by
    // the stick's last position.
    EXPECT_EQ(navOf([] {
                  for (float x : {0.6f, 0.9f, 0.2f, -0.8f}) Stick(x);
              }),
              (std::vector<N>{N::Right, N::Left}))
        << "one step per push";
}

}  // namespace
