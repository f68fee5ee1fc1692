/*
 * Checks how pointers, keys and scripts reach UI controls, and how canvases fit the screen. A test
 * builds a small canvas, runs a frame before using it, then feeds presses, moves and lifts per
 * finger through Frame or Tap. Recording buttons append "name.press", "name.release" and
 * "name.click" to the fixture's event list, so comparing that list checks both what happened and
 * in which order. The list keeps growing until a test clears it.
 */
#include "ui/UiFixture.hpp"

#include <SDL_keycode.h>

namespace {

using Events = std::vector<std::string>;

TEST_F(UiFixture, TheTopMostElementTakesThePointer) {
    Canvas* low = UiFactory::CreateCanvas("Low", 0);
    Canvas* high = UiFactory::CreateCanvas("High", 5);
    // Both buttons lie on the same spot, so only the sorting order of their canvases, 0 against 5,
    // decides which one is hit.
    RecordingButton("Under", low->transform(), {0, 0});
    RecordingButton("Over", high->transform(), {0, 0});
    // Within one canvas a later sibling is drawn, and hit, above an earlier one; a child above
    // its parent.
    RecordingButton("Left", low->transform(), {-400, 0});
    RecordingButton("LeftLater", low->transform(), {-400, 0});
    // The parent reaches 150 units from its centre and the child only 50, so a tap 120 above the
    // centre hits the parent alone.
    Button* parent = RecordingButton("Parent", low->transform(), {400, 0}, {300, 300});
    RecordingButton("Child", parent->transform(), {0, 0}, {100, 100});
    Frame();

    struct Case {
        Vec2 at;
        const char* clicked;
    };
    const Case cases[] = {{At(0, 0), "Over"}, {At(-400, 0), "LeftLater"}, {At(400, 0), "Child"}, {At(400, 120), "Parent"}};
    for (const Case& c : cases) {
        // Each tap appends to the list, so it is emptied to leave only this case's events.
        events.clear();
        Tap(c.at);
        EXPECT_EQ(events, (Events{std::string(c.clicked) + ".press", std::string(c.clicked) + ".release",
                                  std::string(c.clicked) + ".click"}))
            << c.clicked;
    }
    // Raising the lower canvas's order puts it on top.
    low->sortingOrder = 10;
    Frame();
    events.clear();
    Tap(At(0, 0));
    // The button that is now underneath gets no events, not even a press.
    EXPECT_EQ(events, (Events{"Under.press", "Under.release", "Under.click"}));
}

TEST_F(UiFixture, WhatCoversAButtonDecidesWhetherItIsReached) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0);
    RecordingButton("A", canvas->transform(), {-300, 0});
    RecordingButton("B", canvas->transform(), {0, 0});
    RecordingButton("C", canvas->transform(), {300, 0});
    // A plain image blocks; an image that ignores pointers does not; a group that lets
    // pointers through does not either.
    UiFactory::CreateImage("Blocker", canvas->transform(), {0.5f, 0.5f}, {-300, 0}, {400, 400}, Color::Black());
    // The images are later siblings than the buttons and so lie above them. Each is 400 wide and
    // centred over its own button, and each tapped point is covered by just one: x = 0 lies under
    // Glass, which spans -200 to 200, but outside Blocker, which ends at -100, and Ghost, which
    // begins at 100.
    UiFactory::CreateImage("Glass", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 400}, Color::Black())->raycastTarget = false;
    Image* ghost = UiFactory::CreateImage("Ghost", canvas->transform(), {0.5f, 0.5f}, {300, 0}, {400, 400}, Color::Black());
    // The image itself would still block; the group on its own object is what lets pointers
    // through.
    ghost->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Frame();
    Tap(At(-300, 0));
    Tap(At(0, 0));
    Tap(At(300, 0));
    // A is absent because the plain image took its tap.
    EXPECT_EQ(events, (Events{"B.press", "B.release", "B.click", "C.press", "C.release", "C.click"}));
}

TEST_F(UiFixture, PressingAControlSelectsItAndEmptySpaceClearsTheSelection) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0);
    Button* a = RecordingButton("A", canvas->transform(), {-300, 0});
    Button* b = RecordingButton("B", canvas->transform(), {300, 0});
    UiFactory::CreateImage("Panel", canvas->transform(), {0.5f, 0.5f}, {0, 250}, {300, 100}, Color::Black());
    Frame();
    EventSystem& es = ui.eventSystem();
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr);
    // Only the press is sent, to show that selection does not wait for the lift or the click.
    Frame({Down(0, At(-300, 0))});
    EXPECT_EQ(es.currentSelectedGameObject(), a->gameObject()) << "selected on press";
    Frame({Up(0, At(-300, 0))});
    Tap(At(300, 0));
    EXPECT_EQ(es.currentSelectedGameObject(), b->gameObject());
    // Enter clicks the selected control.
    events.clear();
    // The key is fed to Input by hand, followed by a single engine frame. That one frame must
    // produce the whole press, release and click, as no other runs before the check.
    Input::BeginFrame();
    Input::Key(SDLK_RETURN, true);
    engine.Frame(kFrame);
    Input::Key(SDLK_RETURN, false);
    EXPECT_EQ(events, (Events{"B.press", "B.release", "B.click"}));
    // The panel spans y from 200 to 300, so this tap lands on an image that blocks pointers but
    // cannot be selected.
    Tap(At(0, 250));
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr) << "a panel is not a control";
    // Selects A again first, so that the tap on empty space has something to clear.
    Tap(At(-300, 0));
    Tap(At(600, -300));
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr) << "empty space";
    // A selected control that is hidden is not reported.
    Tap(At(-300, 0));
    // No frame runs before the check, so the query itself must notice that the object is inactive.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr);
}

TEST_F(UiFixture, SeveralFingersHoldSeveralControlsAndEveryPressGetsOneRelease) {
    Canvas* canvas = UiFactory::CreateCanvas("Controls", 0);
    Button* left = RecordingButton("left", canvas->transform(), {-500, -200});
    Button* jump = RecordingButton("jump", canvas->transform(), {500, -200});
    Frame();
    // Both presses arrive in the same frame, told apart by finger number, and each control is held
    // by its own finger.
    Frame({Down(0, At(-500, -200)), Down(1, At(500, -200))});
    EXPECT_TRUE(left->isPressed());
    EXPECT_TRUE(jump->isPressed());
    EXPECT_EQ(events, (Events{"left.press", "jump.press"}));
    Frame({Up(1, At(500, -200))});
    EXPECT_TRUE(left->isPressed());
    EXPECT_FALSE(jump->isPressed());
    // The first finger slides off before lifting: a release, but no click.
    Frame({Move(0, At(0, 0))});
    // The lift happens over empty space, yet the release goes to the control where the press
    // began. Without it, left would stay pressed.
    Frame({Up(0, At(0, 0))});
    EXPECT_EQ(events, (Events{"left.press", "jump.press", "jump.release", "jump.click", "left.release"}));

    // Two fingers on one control: two presses, two releases.
    events.clear();
    Frame({Down(2, At(-500, -200))});
    // Lands 20 units beside the first finger, still on the same button, and counts as a press of
    // its own.
    Frame({Down(3, At(-480, -200))});
    Frame({Up(2, At(-500, -200))});
    EXPECT_TRUE(left->isPressed()) << "still held by the second finger";
    Frame({Up(3, At(-480, -200))});
    EXPECT_FALSE(left->isPressed());
    // Each finger lifts over the button, so each one yields its own release and click.
    EXPECT_EQ(events, (Events{"left.press", "left.press", "left.release", "left.click", "left.release", "left.click"}));

    // A control locked while held still gets its release (no click).
    events.clear();
    Frame({Down(4, At(500, -200))});
    // Locked between press and lift: the release must still come so that the control does not stay
    // held, but the click is dropped.
    jump->interactable = false;
    Frame({Up(4, At(500, -200))});
    EXPECT_EQ(events, (Events{"jump.press", "jump.release"}));
    // ... and a locked control takes no press at all.
    events.clear();
    Tap(At(500, -200));
    EXPECT_TRUE(events.empty());
    // So does one under a locked canvas group.
    jump->interactable = true;
    // The button's own flag was just restored, so only the group above it can be refusing the
    // press.
    canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap(At(500, -200));
    EXPECT_TRUE(events.empty());
}

TEST_F(UiFixture, ADragPastTheThresholdTakesThePointerFromTheButton) {
    Canvas* canvas = UiFactory::CreateCanvas("Map", 0);
    // The panel handles drags while the button on it, added below as its child, takes presses, so
    // one pointer can concern both.
    Image* panel = UiFactory::CreateImage("Panel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 600}, Color::Black());
    DragHandler* drag = panel->gameObject()->AddComponent<DragHandler>();
    Vec2 moved{};
    int begins = 0, ends = 0;
    drag->onBeginDrag.AddListener([&](Vec2) { ++begins; });
    // Sums the steps of the drag, so the total can be compared with the pointer's path.
    drag->onDrag.AddListener([&](Vec2 d) { moved += d; });
    drag->onEndDrag.AddListener([&](Vec2) { ++ends; });
    Button* level = RecordingButton("Level", panel->transform(), {0, 0});
    ui.eventSystem().pixelDragThreshold = 50;
    Frame();

    // Within the threshold it stays a press and a click.
    Frame({Down(0, At(0, 0))});
    // 30 is within the threshold of 50, so no drag begins and the lift still clicks.
    Frame({Move(0, At(30, 0))});
    Frame({Up(0, At(30, 0))});
    EXPECT_EQ(events, (Events{"Level.press", "Level.release", "Level.click"}));
    EXPECT_EQ(begins, 0);

    events.clear();
    Frame({Down(0, At(0, 0))});
    Frame({Move(0, At(40, 0))});
    // 40 was still within the threshold, but 60 is past it. The button gets its release without a
    // click, and the panel's drag begins.
    Frame({Move(0, At(60, 0))});
    EXPECT_FALSE(level->isPressed());
    EXPECT_TRUE(ui.eventSystem().isDragging(0));
    Frame({Move(0, At(90, 0))});
    // The pointer lifts back over the button where it went down, which must not turn into a click
    // once a drag has begun.
    Frame({Up(0, At(0, 0))});
    EXPECT_EQ(events, (Events{"Level.press", "Level.release"}));
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    // The whole way from the press counts, including the part before the threshold: 60 up to the
    // start of the drag and 30 more. The jump back to 0 on lifting is not added.
    EXPECT_FLOAT_EQ(moved.x, 90.f);
}

TEST_F(UiFixture, ScriptsClickButtonsByObjectName) {
    Canvas* canvas = UiFactory::CreateCanvas("Menu", 0);
    RecordingButton("PlayButton", canvas->transform(), {0, 0});
    Button* locked = RecordingButton("ShopButton", canvas->transform(), {0, 200});
    locked->interactable = false;
    // Made inactive as a whole object, unlike the locked button, which is active but not
    // interactable. Click returns false for both, as it does for an unknown name, and none of them
    // leaves events.
    Button* hidden = RecordingButton("HiddenButton", canvas->transform(), {0, -200});
    hidden->gameObject()->SetActive(false);
    Toggle* toggle = UiFactory::CreateToggle("MusicToggle", canvas->transform(), {0.5f, 0.5f}, {300, 0}, 64, false);
    Frame();
    EXPECT_TRUE(VirtualButtons::Click("PlayButton"));
    EXPECT_FALSE(VirtualButtons::Click("ShopButton"));
    EXPECT_FALSE(VirtualButtons::Click("HiddenButton"));
    EXPECT_FALSE(VirtualButtons::Click("NoSuchButton"));
    EXPECT_EQ(events, (Events{"PlayButton.press", "PlayButton.release", "PlayButton.click"}));
    // The toggle starts off, so a click by name turns it on and shows its mark; the real tap below
    // turns it off again.
    EXPECT_TRUE(VirtualButtons::Click("MusicToggle"));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->gameObject()->activeSelf());
    Tap(At(300, 0));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(UiFixture, TheReferenceAreaStaysOnScreenFrom4By3To21By9) {
    Canvas* canvas = UiFactory::CreateCanvas("Hud", 0);
    // A 96-unit control in each corner, 20 units in.
    std::vector<RectTransform*> corners;
    for (Vec2 a : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        RectTransform* rt = UiFactory::CreateRect("Corner", canvas->transform(), a, {}, {96, 96});
        // With the pivot in the same corner as the anchor, the rectangle grows inwards from its
        // offset and covers 20 to 116 units from each edge.
        rt->pivot = a;
        rt->SetAnchoredPosition({a.x > 0 ? -20.f : 20.f, a.y > 0 ? -20.f : 20.f});
        corners.push_back(rt);
    }
    struct Screen {
        Vec2 size;
        float scale;
    };
    // The expected scale is the smaller of width / 1280 and height / 720. For 1024x768 that is 0.8
    // against 1.07, so 0.8; for 2560x1080 it is 2 against 1.5, so 1.5.
    for (const Screen& s : {Screen{{1024, 768}, 0.8f}, Screen{{1280, 720}, 1.f}, Screen{{2560, 1080}, 1.5f},
                            Screen{{3440, 1440}, 2.f}}) {
        ui.SetFallbackScreenSize(s.size);
        Frame();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), s.scale);
        // Taking the smaller ratio keeps the canvas at least 1280 by 720 units, with the spare
        // room on the other axis: 1024x768 at 0.8 gives 1280 by 960.
        EXPECT_GE(canvas->size().x, 1280.f - 0.01f);
        EXPECT_GE(canvas->size().y, 720.f - 0.01f);
        for (RectTransform* rt : corners) {
            const Vec2 c = rt->screenCenter();
            EXPECT_GT(c.x, 0.f);
            EXPECT_LT(c.x, s.size.x);
            EXPECT_GT(c.y, 0.f);
            EXPECT_LT(c.y, s.size.y);
            const Vec2 a = rt->LocalToScreen({rt->rect().x, rt->rect().y});
            const Vec2 b = rt->LocalToScreen({rt->rect().xMax(), rt->rect().yMax()});
            // At scale 0.8 a 96-unit control is 76.8 pixels wide.
            EXPECT_NEAR(std::fabs(b.x - a.x), 96 * s.scale, 0.01f) << "touch targets scale with the screen";
        }
    }
}

TEST_F(UiFixture, TransformTweensZoomAndMoveTheirRectangle) {
    Canvas* canvas = UiFactory::CreateCanvas("Popup", 0);
    RectTransform* content = UiFactory::CreateRect("Content", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 200});
    content->transform()->SetLocalScale({2, 2, 0});
    Frame();
    Vec2 a = content->LocalToScreen({content->rect().x, content->rect().y});
    // The content is centred at 640; its half width of 200 doubles to 400, which puts the left
    // edge at 240.
    EXPECT_FLOAT_EQ(a.x, 640 - 400);
    content->transform()->SetLocalScale({1, 1, 1});
    content->transform()->Translate({0, 120, 0});
    Frame();
    a = content->LocalToScreen({content->rect().x, content->rect().y});
    EXPECT_FLOAT_EQ(a.x, 640 - 200);
    // The rectangle's lower edge lies 100 below the centre at 360. Screen y grows downwards, so
    // moving up by 120 is subtracted, giving 340.
    EXPECT_FLOAT_EQ(a.y, 360 + 100 - 120) << "moving up in canvas units is up on screen";
}

}  // namespace

namespace {

TEST_F(UiFixture, APressedButtonLooksPressedUntilReleased) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0);
    Button* b = RecordingButton("B", canvas->transform(), {0, 0});
    // The tint is read from this graphic, while the pressed size is read from the button's own
    // rectangle.
    Graphic* look = b->targetGraphic.Get();
    ASSERT_NE(look, nullptr);
    Frame();
    Frame({Down(0, At(0, 0))});
    // The look approaches its target over several frames, so the test runs twenty and then allows
    // a difference of 0.01.
    for (int i = 0; i < 20; ++i) Frame();
    // The pressed size is kept in visualScale and not checked through the transform's local scale,
    // which the tweens above work on.
    EXPECT_NEAR(b->GetComponent<RectTransform>()->visualScale, b->pressedScale, 0.01f);
    EXPECT_NEAR(look->tint.r, b->pressedColor.r, 0.01f);
    Frame({Up(0, At(0, 0))});
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(b->GetComponent<RectTransform>()->visualScale, 1.f, 0.01f);
    EXPECT_NEAR(look->tint.r, 1.f, 0.01f);
    // Locked without any pointer involved: the button must pick up the changed flag in its normal
    // frames and move the tint's alpha to the disabled colour.
    b->interactable = false;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(look->tint.a, b->disabledColor.a, 0.01f) << "a locked button looks locked";
}

}  // namespace
