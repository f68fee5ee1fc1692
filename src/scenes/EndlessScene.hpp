#pragma once
class Scene;

// "Endless": the course generated ahead of the hero from the segments in levels/endless/, the
// decor, the spawn points, the barrier behind him and the score.
void BuildEndlessScene(Scene& scene);
