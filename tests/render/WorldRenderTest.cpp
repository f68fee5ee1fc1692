/*
 * Draws small scenes and reads single pixels or camera mappings back, to pin down how world units
 * reach the screen: the view is 12.5 units high, so a picture of height h has h / 12.5 pixels per
 * unit. Drawing tests build a RenderWorld first, then a camera and the objects, then run one frame
 * before asking for pixels. PixelAt shows property changes made after that frame, so several looks
 * can be checked in one scene. The layer-name and triangulation tests need no world and call
 * static functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "render/RenderWorld.hpp"

namespace {
// Tagged as the main camera and set at z = -10, in front of objects at z = 0. The black background
// makes an undrawn pixel read 0x000000.
GameObject* MakeCamera(Vec3 at = {0, 0, -10}) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(at);
    go->AddComponent<Camera>()->backgroundColor = Color::Black();
    return go;
}

// With the default half of 2 the square is 4 units wide; on a 64-pixel picture that is about 20
// pixels around the centre, so two of them both cover pixel (32, 32).
ShapeRenderer* Square(const char* name, Color color, const char* layer, int order, float z = 0, float half = 2) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(Vec3{0, 0, z});
    auto* s = go->AddComponent<ShapeRenderer>();
    s->SetPoints({{-half, -half}, {half, -half}, {half, half}, {-half, half}});
    s->SetFillColor(color);
    s->SetSortingLayer(layer);
    s->SetSortingOrder(order);
    return s;
}

// The width follows from the window's shape: 1280 × 720 shows 12.5 × 1280 / 720 ≈ 22.2 units
// across at 57.6 pixels per unit. The camera stands off the origin so that a mapping which ignores
// its position fails.
TEST(Camera, AspectRuleKeepsTheHeightForEveryWindow) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1280, 720}, {1920, 1080}, {800, 600}, {2560, 1080}, {720, 1280}, {333, 111}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        RenderWorld world(s.w, s.h);
        MakeCamera({3, 1, -10});
        world.Frames(1);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        EXPECT_FLOAT_EQ(cam->viewSize().y, 12.5f);
        EXPECT_NEAR(cam->viewSize().x, 12.5f * float(s.w) / float(s.h), 1e-3);
        EXPECT_NEAR(cam->pixelsPerUnit(), float(s.h) / 12.5f, 1e-4);
        // The camera's centre is the picture's centre; the top edge is 6.25 above it.
        const Vec3 centre = cam->WorldToScreenPoint({3, 1, 0});
        EXPECT_NEAR(centre.x, s.w / 2.f, 1e-3);
        EXPECT_NEAR(centre.y, s.h / 2.f, 1e-3);
        // Screen points count y upwards and pixels count it downwards, so the same top edge is s.h
        // in one and 0 in the other.
        EXPECT_NEAR(cam->WorldToScreenPoint({3, 1 + 6.25f, 0}).y, float(s.h), 1e-3);
        EXPECT_NEAR(cam->WorldToPixel({3, 1 + 6.25f}).y, 0.f, 1e-3);
        const Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({-4.5f, 7.25f, 2}));
        EXPECT_NEAR(back.x, -4.5f, 1e-4);
        EXPECT_NEAR(back.y, 7.25f, 1e-4);
        EXPECT_FLOAT_EQ(back.z, 2.f);
    }
}

// An untagged camera serves while no tagged one is active; the tagged one takes over although it
// was made later, and switching it off hands the role back.
TEST(Camera, MainPrefersTheTaggedCamera) {
    RenderWorld world;
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
    GameObject* main = MakeCamera();
    EXPECT_EQ(Camera::main(), main->GetComponent<Camera>());
    main->SetActive(false);
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
}

TEST(Sorting, LayerThenOrderThenDepthDecideWhatIsOnTop) {
    constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;
    struct Case {
        const char* what;
        const char* redLayer;
        int redOrder;
        float redZ;
        const char* blueLayer;
        int blueOrder;
        float blueZ;
        uint32_t top;
    };
    // The camera looks from z = -10, so the smaller z is nearer and -1 beats 5. Blue is created
    // second, which decides the row where all else is equal.
    const Case cases[] = {
        {"later layer wins over order", "Foreground", -5, 0, "Default", 50, 0, kRed},
        {"earlier layer loses", "Background", 9, 0, "Default", 0, 0, kBlue},
        {"higher order in the same layer", "Default", 3, 0, "Default", 2, 0, kRed},
        {"nearer depth on a tie", "Default", 0, 5, "Default", 0, -1, kBlue},
        {"creation order last", "Default", 0, 0, "Default", 0, 0, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderWorld world(64, 64);
        MakeCamera();
        Square("Red", Color(1, 0, 0), c.redLayer, c.redOrder, c.redZ);
        Square("Blue", Color(0, 0, 1), c.blueLayer, c.blueOrder, c.blueZ);
        world.Frames(1);
        EXPECT_EQ(world.PixelAt(32, 32), c.top);
    }
}

TEST(Sorting, UnknownLayerNamesFallBackToDefault) {
    SortingLayer::Define({"Back", "Default", "Front"});
    EXPECT_EQ(SortingLayer::IdOf("Nope"), SortingLayer::IdOf("Default"));
    EXPECT_LT(SortingLayer::IdOf("Back"), SortingLayer::IdOf("Front"));
    // The layer list is shared by the whole process, so the names the sorting cases above draw
    // with are defined for whatever runs next.
    SortingLayer::Define({"Background", "Default", "Foreground", "Effects"});
}

TEST(Shapes, ConcavePolygonsTriangulateToTheirArea) {
    const std::vector<std::vector<Vec2>> shapes = {
        {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}},                      // notch from the top
        {{0, 0}, {0, 4}, {2, 1}, {4, 4}, {4, 0}},                      // same, clockwise
        {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {3, 2}, {3, 3}, {0, 3}},  // a C
        {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}},                      // a flat run of points
    };
    for (const auto& poly : shapes) {
        std::vector<int> tris;
        ASSERT_TRUE(Geometry::Triangulate(poly, tris));
        float area = 0;
        // Three indices make a triangle, and half the cross product of two edges is its area.
        // Areas are summed without sign, so a triangle outside the outline or over another makes
        // the total too large; the first shape must give 16 - 6 = 10.
        for (size_t i = 0; i < tris.size(); i += 3)
            area += std::fabs(Vec2::Cross(poly[size_t(tris[i + 1])] - poly[size_t(tris[i])],
                                          poly[size_t(tris[i + 2])] - poly[size_t(tris[i])])) * 0.5f;
        EXPECT_NEAR(area, std::fabs(Geometry::SignedArea(poly)), 1e-4);
    }
    std::vector<int> tris;
    EXPECT_FALSE(Geometry::Triangulate({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, tris));  // a bow tie
}

TEST(Shapes, VertexColoursAndOutlinesReachThePicture) {
    RenderWorld world(100, 100);
    MakeCamera();
    ShapeRenderer* s = Square("Gradient", Color::White(), "Default", 0, 0, 4);
    s->SetVerticalGradient(Color(0, 1, 0), Color(1, 0, 0));
    world.Frames(1);
    // At 8 pixels per unit the square covers rows 18 to 82, so rows 25 and 75 lie inside it near
    // each end.
    const uint32_t top = world.PixelAt(50, 25), bottom = world.PixelAt(50, 75);
    EXPECT_GT((top >> 8) & 0xFF, (top >> 16) & 0xFF);        // greener near the top
    EXPECT_GT((bottom >> 16) & 0xFF, (bottom >> 8) & 0xFF);  // redder near the bottom
    s->outlineWidth = 1;
    s->outlineColor = Color(0, 0, 1);
    EXPECT_EQ(world.PixelAt(50, 50 - int(4 * 100 / 12.5f)), 0x0000FFu);  // on the top edge
}

TEST(Sprites, TintFlipAndPivotPlaceTheImage) {
    ScratchDir dir;
    // Left half red, right half green, 100 × 100 units = 1 × 1 world unit.
    const std::string path = dir.Write("halves.svg",
                                       R"(<svg viewBox="0 0 100 100"><rect width="50" height="100" fill="#ff0000"/>)"
                                       R"(<rect x="50" width="50" height="100" fill="#00ff00"/></svg>)");
    RenderWorld world(125, 125);  // 10 pixels per unit
    MakeCamera();
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetLocalScale(Vec3{4, 4, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    ASSERT_TRUE(sr->SetImage(path));
    EXPECT_EQ(sr->size(), Vec2(1, 1));
    world.Frames(1);
    // The sprite is 40 pixels wide around 62.5, from 42.5 to 82.5, so column 52 falls in its left
    // half and 72 in its right.
    EXPECT_EQ(world.PixelAt(52, 62), 0xFF0000u);
    EXPECT_EQ(world.PixelAt(72, 62), 0x00FF00u);
    sr->flipX = true;
    EXPECT_EQ(world.PixelAt(52, 62), 0x00FF00u);
    EXPECT_EQ(world.PixelAt(72, 62), 0xFF0000u);
    sr->flipX = false;
    sr->color = Color(0, 0, 0, 1);
    EXPECT_EQ(world.PixelAt(52, 62), 0x000000u);
    sr->color = Color::White();
    // Pivot at the bottom-left corner: the sprite now spans 0..4 units right and up.
    sr->pivot = {0, 0};
    // The left edge now sits at 62.5: column 52 is empty, 70 is in the red half (up to 82.5) and
    // 95 in the green one. Row 55 is above the centre, where the sprite now stands.
    EXPECT_EQ(world.PixelAt(52, 62), 0x000000u);  // nothing left of the centre
    EXPECT_EQ(world.PixelAt(70, 55), 0xFF0000u);
    EXPECT_EQ(world.PixelAt(95, 55), 0x00FF00u);
}
}  // namespace

namespace {
// Transparent margins are skipped when blitting; what is drawn must land where it belongs.
TEST(Sprites, TransparentMarginsDoNotShiftTheImage) {
    ScratchDir dir;
    // A 100 × 100 image with only a red square at 60..80 × 20..40 (SVG y down).
    const std::string path = dir.Write("corner.svg", R"(<svg viewBox="0 0 100 100"><rect x="60" y="20" width="20" height="20" fill="#ff0000"/></svg>)");
    RenderWorld world(125, 125);  // 10 pixels per unit
    MakeCamera();
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetLocalScale(Vec3{5, 5, 1});  // 5 × 5 units = 50 × 50 pixels around the centre
    ASSERT_TRUE(go->AddComponent<SpriteRenderer>()->SetImage(path));
    world.Frames(1);
    // The square covers pixels 37.5 + 30..40 across and 37.5 + 10..20 down.
    EXPECT_EQ(world.PixelAt(72, 52), 0xFF0000u);
    // The square spans 67.5 to 77.5 across and 47.5 to 57.5 down; these four samples lie one or
    // two pixels outside its sides, so a shift of a few pixels shows.
    EXPECT_EQ(world.PixelAt(66, 52), 0x000000u);
    EXPECT_EQ(world.PixelAt(79, 52), 0x000000u);
    EXPECT_EQ(world.PixelAt(72, 46), 0x000000u);
    EXPECT_EQ(world.PixelAt(72, 59), 0x000000u);
}
}  // namespace
