#include <gtest/gtest.h>

#include "engine/ui/Slider.hpp"
#include "ui/UiFixture.hpp"

namespace {

// A 400-wide slider in the canvas's middle, its fill and handle as the settings build them.
struct SliderRig {
    Slider* slider;
    Image* fill;
    RectTransform* handle;
    explicit SliderRig(Canvas* canvas) {
        Image* track = UiFactory::CreateImage("Track", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 40}, Color::Black());
        fill = UiFactory::CreateImage("Fill", track->transform(), {0.5f, 0.5f}, {0, 0}, {400, 40}, Color::White());
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->raycastTarget = false;
        Image* knob = UiFactory::CreateImage("Handle", track->transform(), {0, 0.5f}, {0, 0}, {40, 40}, Color::White());
        knob->raycastTarget = false;
        handle = knob->rectTransform();
        slider = track->gameObject()->AddComponent<Slider>();
        slider->fill = fill;
        slider->handle = handle;
        slider->pressedScale = 1;  // a pressed slider keeps its size
    }
};

// Left to right and right to left (for a reader from the right): where a press puts the value,
// where the handle and the fill stand, and which arrow raises it.
TEST_F(UiFixture, ASliderGrowsFromItsReadersSide) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0);
    SliderRig rig(canvas);
    Frame();
    struct Row {
        bool rightToLeft;
        float pressX;     // canvas x of a press, from the middle
        float value;      // what the press gives
        float handleX;    // the handle from the slider's left edge
        int fillOrigin;   // 0 left, 1 right
        float afterLeft;  // the value after one press of the left arrow
    };
    const Row rows[] = {
        {false, -100, 0.25f, 100, 0, 0.15f},
        {true, -100, 0.75f, 100, 1, 0.85f},
        {false, 150, 0.875f, 350, 0, 0.775f},
        {true, 150, 0.125f, 350, 1, 0.225f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rightToLeft ? "right to left" : "left to right");
        rig.slider->SetRightToLeft(r.rightToLeft);
        Frame({Down(0, At(r.pressX, 0))});
        Frame({Up(0, At(r.pressX, 0))});
        EXPECT_NEAR(rig.slider->value(), r.value, 1e-4f);
        EXPECT_NEAR(rig.handle->anchoredPosition().x, r.handleX, 1e-3f);
        EXPECT_EQ(rig.fill->fillOrigin, r.fillOrigin);
        EXPECT_NEAR(rig.fill->fillAmount, r.value, 1e-4f);
        EXPECT_TRUE(rig.slider->OnNavigate({-1, 0}));
        EXPECT_NEAR(rig.slider->value(), r.afterLeft, 1e-4f);
    }
}

}  // namespace
