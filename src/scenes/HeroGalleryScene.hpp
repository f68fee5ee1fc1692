#pragma once
class Scene;

// "HeroGallery": a review sheet of Zorvan's art. The four skins side by side, each cycling
// through every animation (air ones lifted, the double jump spun as the game spins it), with the
// ground shadow, dust, thrown star, slash, pick-up effect and potions, and the touch-control
// icons in their ready and not-ready looks.
void BuildHeroGalleryScene(Scene& scene);
