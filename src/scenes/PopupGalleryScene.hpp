#pragma once
class Scene;

// A review scene for the HUD and every popup. ZORVAN_POPUP names the one to show ("hud", "win",
// "lose", "pause", "saveme", "confirm", "message", "upgrade", "upgradeconfirm", "skin",
// "freecoin", "addcoin", "firstoffer", "unlock", "notice", "toast", "endless"); without it the
// popups take turns, one every few seconds.
void BuildPopupGalleryScene(Scene& scene);
