#pragma once
#include <string>

#include "engine/core/Math.hpp"

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;
class Transform;

// Builders for the common UI objects, as scene code uses them. Every UI object carries a
// RectTransform; positions are canvas units against the given anchor.
namespace UiFactory {
// A root overlay canvas with a scaler (1280x720 reference, Expand) and a raycaster.
Canvas* CreateCanvas(const std::string& name, int sortingOrder);
// An empty UI object.
RectTransform* CreateRect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size);
Image* CreateImage(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   const std::string& sprite = "");
Text* CreateText(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& text, float fontSize, Color color = Color::White());
// A button: a rounded (or sprite) background with a centred caption child named "Text".
Button* CreateButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size,
                     const std::string& caption, Color background, const std::string& sprite = "");
// A toggle: a box with a check mark child named "Checkmark".
Toggle* CreateToggle(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, float boxSize, bool isOn);
}  // namespace UiFactory
