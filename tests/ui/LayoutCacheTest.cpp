#include "ui/UiFixture.hpp"

#include <algorithm>

namespace {

bool Drawn(const Canvas* canvas, const Graphic* g) {
    const auto& list = canvas->drawList();
    return std::any_of(list.begin(), list.end(), [g](const Ref<Graphic>& r) { return r.Get() == g; });
}

// The layout remembers what it found on each object; whatever is added or destroyed there
// afterwards counts from the next frame on, as when it searched every frame.
TEST_F(UiFixture, LayoutSeesComponentsAddedAndDestroyedAfterItRan) {
    Canvas* canvas = UiFactory::CreateCanvas("Screen", 0);
    Image* panel = UiFactory::CreateImage("Panel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {600, 400}, Color::White());
    Image* box = UiFactory::CreateImage("Box", panel->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100}, Color::White());
    Button* button = RecordingButton("Press", panel->transform(), {0, -150});
    Frame();
    ASSERT_TRUE(Drawn(canvas, panel));
    ASSERT_TRUE(Drawn(canvas, box));
    EXPECT_FLOAT_EQ(box->groupAlpha(), 1.f);
    EXPECT_TRUE(button->IsInteractable());

    // Added: a second graphic on the box, a group over the panel.
    Text* label = box->gameObject()->AddComponent<Text>();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    group->interactable = false;
    Frame();
    EXPECT_TRUE(Drawn(canvas, label));
    EXPECT_FLOAT_EQ(box->groupAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(panel->groupAlpha(), 0.5f);
    EXPECT_FALSE(button->IsInteractable());

    // Destroyed: both again.
    Destroy(label);
    Destroy(group);
    Frame();
    Frame();
    EXPECT_FALSE(Drawn(canvas, label));
    EXPECT_TRUE(Drawn(canvas, box));
    EXPECT_FLOAT_EQ(box->groupAlpha(), 1.f);
    EXPECT_TRUE(button->IsInteractable());

    // A graphic switched off leaves the list, and comes back when switched on.
    box->SetEnabled(false);
    Frame();
    EXPECT_FALSE(Drawn(canvas, box));
    box->SetEnabled(true);
    Frame();
    EXPECT_TRUE(Drawn(canvas, box));
}

// The remembered look-up answers as GetComponent does, through additions and destructions.
TEST_F(UiFixture, CachedLookUpsFollowTheComponents) {
    GameObject* go = GameObject::Create("Thing");
    EXPECT_EQ(go->GetComponentCached<CanvasGroup>(), nullptr);
    EXPECT_EQ(go->GetComponentCached<Graphic>(), nullptr);
    auto* group = go->AddComponent<CanvasGroup>();
    EXPECT_EQ(go->GetComponentCached<CanvasGroup>(), group);
    Image* image = go->AddComponent<Image>();
    EXPECT_EQ(go->GetComponentCached<Graphic>(), image);  // found through its base
    EXPECT_EQ(go->GetComponentCached<Image>(), image);
    EXPECT_NE(go->GetComponentCached<RectTransform>(), nullptr);  // the image added one
    // More kinds asked for than it remembers at once: each still right.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(go->GetComponentCached<CanvasGroup>(), group);
        EXPECT_EQ(go->GetComponentCached<Text>(), nullptr);
        EXPECT_EQ(go->GetComponentCached<Button>(), nullptr);
        EXPECT_EQ(go->GetComponentCached<Canvas>(), nullptr);
        EXPECT_EQ(go->GetComponentCached<Image>(), image);
    }
    Destroy(group);
    EXPECT_EQ(go->GetComponentCached<CanvasGroup>(), nullptr);
    Frame();
    EXPECT_EQ(go->GetComponentCached<CanvasGroup>(), nullptr);
    auto* again = go->AddComponent<CanvasGroup>();
    EXPECT_EQ(go->GetComponentCached<CanvasGroup>(), again);
}

}  // namespace
