#pragma once
class Scene;

// "MapSelection": the level map over the four worlds, its buttons, HUD and popups.
void BuildMapSelectionScene(Scene& scene);
