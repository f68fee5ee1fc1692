#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class GameObject;
class Image;

// Holds references to the parts of a level's canvas (on the object named "Canvas").
class CanvasReference : public Component {
public:
    Ref<GameObject> win, winTop, winContent, lose, loseTop, loseContent, pause, pauseTop, pauseContent;
    Ref<Image> overlay, bossAvatar, playerAvatar, leftButton, rightButton, jumpButton, attackButton, shurikenButton,
        skillButton;
    Ref<GameObject> skipButton, popupInfo1, popupInfo2, debugWinButton;
};
