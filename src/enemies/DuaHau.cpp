/*
 * Hides one part at the start; each TuTao call then flips the flag and shows or hides star11 to
 * match.
 */
#include "enemies/DuaHau.hpp"

#include "engine/core/GameObject.hpp"

void DuaHau::Start() {
    if (GameObject* r = ruotdua.Get()) r->SetActive(false);
}

void DuaHau::TuTao() {
    ispressed = !ispressed;
    if (GameObject* s = star11.Get()) s->SetActive(ispressed);
}
