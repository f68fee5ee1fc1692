/*
 * Fills a catalog with one square, image-only icon template per pickup kind; `AddTo` names each
 * template and `Icon` supplies the recipe that builds its object.
 */
#include "world/CoinIcons.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {
Prefab Icon(const char* name, const char* image) {
    // The lambda keeps the bare `image` pointer, so the string must outlive the template. The
    // literals passed by `AddTo` do.
    return Prefab{name, [image](GameObject& root) {
                      root.AddComponent<RectTransform>()->sizeDelta = {CoinIcons::kSize, CoinIcons::kSize};
                      auto* img = root.AddComponent<Image>();
                      img->SetSprite(image);
                      img->preserveAspect = true;
                      img->raycastTarget = false;
                  }};
}
}  // namespace

void CoinIcons::AddTo(std::vector<Prefab>& catalog) {
    catalog.push_back(Icon("CoinSilverUI", "art/pickups/coin_silver.svg"));
    catalog.push_back(Icon("CoinGoldenUI", "art/pickups/coin_golden.svg"));
    catalog.push_back(Icon("DiamondUI", "art/pickups/diamond.svg"));
    catalog.push_back(Icon("RedDiamondUI", "art/pickups/red_diamond.svg"));
}
