#pragma once
#include <string>

// What the run report shows of a boss fight. A boss controller implements it beside its Monster
// base; the report looks for it in the running scene.
class BossReport {
public:
    struct Status {
        std::string kind;             // "Taurus", "Necro", ...
        std::string state;            // name of the boss's state enumeration value
        float hp = 0, maxHp = 0;
        float specialCountdown = 0;   // what is left before the next special attack
        std::string lastSpecial;      // name of the special chosen last; empty before the first
    };
    virtual ~BossReport() = default;
    virtual Status ReportBoss() const = 0;
};
