#include "ui/UiFixture.hpp"

#include "engine/ui/FocusNavigator.hpp"

namespace {

using Events = std::vector<std::string>;
using Nav = Input::Nav;

struct FocusTest : UiFixture {
    void Go(Nav n) {
        Input::BeginFrame();
        Input::Navigate(n);
        engine.Frame(kFrame);
    }
    std::string Focused() {
        const Selectable* s = ui.focus().focused();
        return ui.focus().visible() && s ? s->gameObject()->name() : "";
    }
};

// A menu of two rows with a held game control under it and a disabled one above:
//     A   B   C
//       D       E        (D a little to the right of A; E far right and a little lower)
TEST_F(FocusTest, ArrowsWalkTheControlsByWhereTheyAre) {
    Canvas* canvas = UiFactory::CreateCanvas("Menu", 0);
    Transform* root = canvas->transform();
    for (auto [name, x, y] : {std::tuple{"A", -300.f, 100.f}, {"B", 0.f, 100.f}, {"C", 300.f, 100.f},
                              {"D", -200.f, -100.f}, {"E", 450.f, -200.f}})
        RecordingButton(name, root, {x, y});
    RecordingButton("Held", root, {0, -300})->navigable = false;
    RecordingButton("Off", root, {-500, 250})->interactable = false;
    Frame();

    Go(Nav::Down);
    EXPECT_EQ(Focused(), "B") << "the first key only shows the focus, on the control nearest the middle";
    const struct {
        Nav nav;
        const char* lands;
    } walk[] = {{Nav::Left, "A"}, {Nav::Left, "A"}, {Nav::Down, "D"}, {Nav::Right, "E"}, {Nav::Up, "C"},
                {Nav::Next, "D"}, {Nav::Next, "E"}, {Nav::Next, "A"}, {Nav::Down, "D"}, {Nav::Down, "E"},
                {Nav::Down, "E"}, {Nav::Left, "D"}};
    for (const auto& step : walk) {
        Go(step.nav);
        EXPECT_EQ(Focused(), step.lands) << int(step.nav);
    }
    Go(Nav::Submit);
    EXPECT_EQ(events, (Events{"D.press", "D.release", "D.click"}));

    // A pointer hides the focus; the next key shows it where it was.
    Tap(At(300, 100));
    EXPECT_EQ(Focused(), "");
    events.clear();
    Go(Nav::Submit);
    EXPECT_TRUE(events.empty()) << "Submit does nothing while the focus is hidden";
    Go(Nav::Right);
    EXPECT_EQ(Focused(), "D");
}

// A popup over the menu takes the focus; what it covers cannot be reached until it closes.
TEST_F(FocusTest, APopupInFrontTakesTheFocus) {
    Canvas* canvas = UiFactory::CreateCanvas("Menu", 0);
    Transform* root = canvas->transform();
    RecordingButton("Behind", root, {-300, 0});
    RecordingButton("AlsoBehind", root, {300, 0});
    Frame();
    Go(Nav::Left);
    ASSERT_EQ(Focused(), "Behind");

    Image* shade = UiFactory::CreateImage("Shade", root, {0.5f, 0.5f}, {0, 0}, {1280, 720}, Color{0, 0, 0, 0.5f});
    RecordingButton("Ok", shade->transform(), {0, -150})->focusPriority = 1;
    RecordingButton("Cancel", shade->transform(), {0, 150});
    Frame();
    Frame();
    EXPECT_EQ(Focused(), "Ok");
    for (Nav n : {Nav::Left, Nav::Right}) {
        Go(n);
        EXPECT_EQ(Focused(), "Ok") << "nothing under the shade";
    }
    Go(Nav::Up);
    EXPECT_EQ(Focused(), "Cancel");

    shade->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "") << "its control went with the popup";
    Go(Nav::Right);
    Go(Nav::Right);
    EXPECT_EQ(Focused(), "AlsoBehind");
}

}  // namespace
