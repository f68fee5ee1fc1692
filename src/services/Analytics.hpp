#pragma once
#include <cstdint>
#include <string>

// Hooks for an analytics and a leaderboard service: the game reports at fixed points, nothing
// is attached, every call returns at once.
class Analytics {
public:
    static void LogScreen(const std::string& /*screenName*/) {}
};

class MyLeaderBoard {
public:
    static void ReportScore(int32_t /*score*/) {}
    static void ShowLeaderboard() {}
};
