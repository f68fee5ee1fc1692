/*
 * Builds the level map's short UI effects. Each catalog entry pairs a name with a function that
 * dresses a bare root object: Picture gives it a centred image, and the animated effects then
 * start tweens on the root and its image.
 */
#include "world/MapPrefabs.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {
Image* Picture(GameObject& root, const char* sprite, float size, Color tint = Color::White()) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetAnchor({0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = root.AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(tint);
    image->raycastTarget = false;  // effects never take a tap from the buttons
    return image;
}

void Ring(GameObject& root) {
    Picture(root, "art/map/ring.svg", MapPrefabs::kRingSize);
    // The scale rises for 0.6 s and returns for 0.6 s, a beat of 1.2 s that repeats without end.
    Tween::Scale(root.transform(), MapPrefabs::kRingPulse, MapPrefabs::kRingBeatSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true)
        .SetTarget(&root);
}

void Glow(GameObject& root, float size) { Picture(root, "art/map/flag_glow.svg", size); }

void Burst(GameObject& root) {
    Image* rays = Picture(root, "art/map/boss_burst.svg", MapPrefabs::kBurstSize);
    // Starts small so that the tween to 1.2 reads as a burst, four times the starting scale.
    root.transform()->SetLocalScale({0.3f, 0.3f, 1});
    Tween::Scale(root.transform(), 1.2f, MapPrefabs::kBurstSeconds).SetEase(Ease::OutQuad).SetUpdate(true).SetTarget(&root);
    Tween::Rotate(root.transform(), -60.f, MapPrefabs::kBurstSeconds).SetUpdate(true).SetTarget(&root);
    Ref<GameObject> self = &root;
    // The fade waits 0.36 s and lasts 0.54 s, ending at 0.9 s together with the growth and the
    // turn, so destroying the root then cuts neither short.
    rays->DoFade(0, MapPrefabs::kBurstSeconds * 0.6f)
        .SetDelay(MapPrefabs::kBurstSeconds * 0.4f)
        .SetUpdate(true)
        .OnComplete([self] { if (self) Destroy(self.Get()); });
}

void Dust(GameObject& root) {
    Image* dust = Picture(root, "art/fx/dust_puff.svg", MapPrefabs::kDustSize, Color::FromHex(0xF4E6CCFF));
    root.transform()->SetLocalScale({0.5f, 0.4f, 1});
    Tween::Scale(root.transform(), Vec3{1.4f, 0.9f, 1}, 0.6f).SetEase(Ease::OutQuad).SetUpdate(true).SetTarget(&root);
    // The fade runs from 0.3 s to 0.8 s, so the puff stays faintly visible for 0.2 s after it
    // stops growing.
    dust->DoFade(0, 0.5f).SetDelay(0.3f).SetUpdate(true);
}
}  // namespace

void MapPrefabs::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back({"Circle", Ring});
    catalog.push_back({"FlagBlur", [](GameObject& root) { Glow(root, kGlowSize); }});
    catalog.push_back({"FlagBlurBig", [](GameObject& root) { Glow(root, kGlowBigSize); }});
    catalog.push_back({"FX_Flag_EnableBoss", Burst});
    catalog.push_back({"FX_Dust_Flag", Dust});
}
