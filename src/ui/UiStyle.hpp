#pragma once
#include <string>

#include "engine/core/Math.hpp"

class Button;
class Image;
class RectTransform;
class Text;
class Transform;

// The look shared by the game's popups and HUD: palette, fonts, art, and builders for the
// recurring pieces (dimmer, window, ribbon title, buttons, labels). Sizes are reference pixels
// of the 1280x720 canvas; every control is at least kMinTouch across.
namespace UiStyle {
inline constexpr float kMinTouch = 96;
inline constexpr float kButtonHeight = 104;
inline constexpr float kRoundButton = 116;
inline constexpr float kTitleSize = 46;
inline constexpr float kBodySize = 34;
inline constexpr float kButtonTextSize = 38;
inline constexpr Vec2 kWindowSize{780, 540};
// Where a paired control goes across its window: a reader from the right meets the pair in
// mirrored order (Cancel and OK swap sides, a checkbox stands right of its label). The game
// view itself is never mirrored.
float Side(float x);

inline constexpr Color kGold = Color::FromHex(0xFFC152FF);
inline constexpr Color kCream = Color::FromHex(0xFFF4DCFF);
inline constexpr Color kInk = Color::FromHex(0x1D1430FF);
inline constexpr Color kDim = Color::FromHex(0x05030CFF);

inline const std::string kBoldFont = "DejaVu Sans Bold";

enum class Tone { Green, Orange, Red, Blue, Purple, Gray };
std::string ButtonSprite(Tone tone);
std::string RoundSprite(Tone tone);
std::string Icon(const std::string& name);  // "home" -> art/ui/icon_home.svg

// A popup's root: stretched over the whole canvas.
RectTransform* PopupRoot(Transform* root);
// The "BG" dimmer: full screen, black, catches every pointer so the game below is not touched.
Image* Dimmer(Transform* popupRoot);
// The "Content" panel: the framed window, optionally with a ribbon carrying `title`.
RectTransform* Window(Transform* popupRoot, Vec2 size, bool ribbon, Text** titleOut = nullptr,
                      Color ribbonTint = Color::White());
// A caption on its own: bold, cream, outlined.
Text* Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, const std::string& text,
            float fontSize, Color color = kCream, bool bold = true);
// A wide button with a caption (and an icon at its left when given).
Button* WideButton(const std::string& name, Transform* parent, Vec2 position, Vec2 size, const std::string& caption,
                   Tone tone, const std::string& icon = "", Text** captionOut = nullptr);
// A round button carrying an icon; `iconOut` is the icon image (toggles swap its sprite).
Button* RoundButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, float diameter, Tone tone,
                    const std::string& icon, Image** iconOut = nullptr);
// The close cross at a window's top-right corner.
Button* CloseButton(const std::string& name, Transform* window);
// A dark rounded plate with a coin (or another icon) and a number: the counters.
Text* CoinPlate(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                RectTransform** plateOut = nullptr, const char* icon = "art/ui/coin.svg");
}  // namespace UiStyle
