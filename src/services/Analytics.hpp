#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.hpp"

// The one place the game reports play events to. Nothing is ever sent anywhere; with a log
// file set (--analytics-log) each reported screen is appended to it as one JSON line.
class Analytics : public Singleton<Analytics> {
public:
    static void LogScreen(const std::string& screenName);
    // Empty: no file (the default).
    static void SetLogFile(const std::string& path);
    static const std::string& logFile() { return logFile_; }

private:
    static inline std::string logFile_;
    static inline int64_t sequence_ = 0;
};

// The endless mode's leaderboard, kept on this device: the ten best scores with their dates, in
// the save, best first.
class MyLeaderBoard : public Singleton<MyLeaderBoard> {
public:
    struct Entry {
        int32_t score = 0;
        int32_t date = 0;  // YYYYMMDD, local calendar
        bool operator==(const Entry&) const = default;
    };
    static constexpr int kSize = 10;

    static void ReportScore(int32_t score);
    // Opens the leaderboard view (the popup layer puts its own in `viewer`).
    static void ShowLeaderboard();
    static std::vector<Entry> Entries();
    static inline std::function<void()> viewer;
    // Today, for new entries; tests fix it.
    static inline std::function<int32_t()> today;

    static std::string ScoreKey(int rank) { return "Leaderboard." + std::to_string(rank) + ".Score"; }
    static std::string DateKey(int rank) { return "Leaderboard." + std::to_string(rank) + ".Date"; }
};
