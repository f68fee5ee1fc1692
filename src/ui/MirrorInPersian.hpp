#pragma once
#include "engine/core/Component.hpp"

// A control placed for one reading direction and mirrored across its parent when the language
// switches to the other: anchors, pivot and position swap sides, a text's alignment turns, and
// a slider fills from the other end. The game view itself is never mirrored.
class MirrorInPersian : public Component {
public:
    // Follows the current language (flips once when it differs from the one it was laid out for).
    void Apply();
    // Marks a control just laid out for the current language.
    static void Mark(Component* control);
    // Marks a control laid out for a reader from the left, and mirrors it now in Persian.
    static void FromLeftToRight(Component* control);
    // Marks a picture drawn for a reader from the left (an arrow pointing on, a figure facing
    // into the window): in Persian it is drawn mirrored, and it turns with the language.
    static void MirrorsPicture(Component* picture);
    bool mirroredForPersian() const { return persian_; }

private:
    void Flip();
    bool persian_ = false;
    bool turnsPicture_ = false;
};
