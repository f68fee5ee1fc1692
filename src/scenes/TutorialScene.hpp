#pragma once

class Scene;

// "Tutorial": a forest clearing where the tutorial manager teaches the controls step by step;
// it ends on the level map. The title screen's STORY leads here until it has been done once.
void BuildTutorialScene(Scene& scene);
