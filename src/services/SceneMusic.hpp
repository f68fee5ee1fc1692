#pragma once
#include "engine/core/Component.hpp"
#include "services/SoundID.hpp"

// Asks the sound manager for the scene's music as the scene starts: the title and the map keep
// their own track, a level plays the level rule's track.
class SceneMusic : public Component {
public:
    enum class Kind { Own, Level };
    Kind kind = Kind::Level;
    SoundID track = SoundID::MainMenu;  // for Kind::Own

    void Start() override;
};
