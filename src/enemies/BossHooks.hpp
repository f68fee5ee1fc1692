#pragma once

// What the level's boss zones need of a boss controller. The Taurus fight starts through
// BossStart; the Necro acts while its controller (a Monster) is enabled.
class BossStartable {
public:
    virtual ~BossStartable() = default;
    virtual void BossStart() = 0;
};
