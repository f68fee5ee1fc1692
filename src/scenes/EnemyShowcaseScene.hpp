#pragma once

class Scene;

// "EnemyShowcase": a graveyard road with one ordinary enemy on each stretch (skeleton, troll,
// demon tree, demon bird), low walls between them, the level's HUD and the hero at the start.
// ZORVAN_ENEMY=skeleton|troll|tree|bird starts the hero beside that enemy instead.
void BuildEnemyShowcaseScene(Scene& scene);
