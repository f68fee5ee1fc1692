/*
 * Builds ready-made UI objects by stacking helpers: CreateRect makes the object and anchors it,
 * CreateImage and CreateText add a graphic to that, and CreateButton and CreateToggle put a
 * control on an image and hang child graphics under it. A control finds its pictures through
 * pointers wired here, so the graphics are made before they are assigned. Each builder returns the
 * component, from which gameObject() leads back to the object.
 */
#include "engine/ui/UiFactory.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace UiFactory {

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    // UiSystem::LayoutCanvas stops at a canvas without a RectTransform, leaving all its children
    // without a layout.
    go->AddComponent<RectTransform>();
    Canvas* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return c;
}

RectTransform* CreateRect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetAnchor(anchor, position, size);
    return rt;
}

Image* CreateImage(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   const std::string& sprite) {
    RectTransform* rt = CreateRect(name, parent, anchor, position, size);
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->SetColor(color);
    if (!sprite.empty()) img->SetSprite(sprite);
    return img;
}

Text* CreateText(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& text, float fontSize, Color color) {
    RectTransform* rt = CreateRect(name, parent, anchor, position, size);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    // A caption lies over its button and must not take the pointer meant for the image beneath.
    t->raycastTarget = false;
    return t;
}

Button* CreateButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                     const std::string& caption, Color background, const std::string& sprite) {
    Image* bg = CreateImage(name, parent, anchor, position, size, background, sprite);
    // Only a plain fill is rounded here; a sprite keeps the outline it was drawn with.
    bg->cornerRadius = sprite.empty() ? 18.f : 0.f;
    Button* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    if (!caption.empty()) {
        // The font follows the button's height: 100 units high gives size 42.
        Text* t = CreateText("Text", bg->transform(), {0.5f, 0.5f}, {0, 0}, size, caption, size.y * 0.42f);
        t->rectTransform()->SetStretch(12, 12, 4, 4);
        t->effect = Text::Effect::Shadow;
    }
    return b;
}

Toggle* CreateToggle(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, float boxSize, bool isOn) {
    Image* box = CreateImage(name, parent, anchor, position, {boxSize, boxSize}, Color::FromHex(0xF2F2F2FF));
    box->cornerRadius = boxSize * 0.2f;
    Toggle* t = box->gameObject()->AddComponent<Toggle>();
    t->targetGraphic = box;
    Image* mark = CreateImage("Checkmark", box->transform(), {0.5f, 0.5f}, {0, 0}, {boxSize * 0.6f, boxSize * 0.6f},
                              Color::FromHex(0x2E9E4FFF));
    // The same roundness as the box, 0.2 of its own side: a 40 unit box has radius 8, its 24 unit
    // mark 4.8.
    mark->cornerRadius = boxSize * 0.12f;
    mark->raycastTarget = false;
    t->graphic = mark;
    t->SetIsOn(isOn, false);
    // Set directly as well, so that a toggle built in the off state starts with its mark hidden.
    mark->gameObject()->SetActive(isOn);
    return t;
}

}  // namespace UiFactory
