/*
 * Own tracks are held against the random rotation; level music leaves it running.
 */
#include "services/SceneMusic.hpp"

#include "services/SoundManager.hpp"

void SceneMusic::Start() {
    SoundManager* sound = SoundManager::Instance();
    if (kind == Kind::Own) sound->PlaySceneMusic(track, true);
    else sound->PlayLevelMusic();
}
