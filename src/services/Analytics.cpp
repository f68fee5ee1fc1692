/*
 * Appends screen visits to an optional log file and keeps a ranked score list in the player
 * preferences. The two parts share no state. A reported score is merged into the list read back
 * from the save, then the ranks are written out again and saved at once. Each log line opens and
 * closes the file, so lines already written do not depend on a clean exit.
 */
#include "services/Analytics.hpp"

#include <algorithm>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/PlayerPrefs.hpp"

void Analytics::SetLogFile(const std::string& path) {
    logFile_ = path;
    // Numbering restarts with every call, even for the same path, so `seq` counts the lines of one
    // logging session.
    sequence_ = 0;
}

void Analytics::LogScreen(const std::string& screenName) {
    if (logFile_.empty()) return;
    std::ofstream out(logFile_, std::ios::app);
    if (!out) {
        // The warning is given once per process, or an unwritable path would repeat it at every
        // screen.
        static bool said = false;
        if (!said) Log::Warning("analytics log %s cannot be written", logFile_.c_str());
        said = true;
        return;
    }
    // The number advances only once the file has opened, so failed attempts leave no gaps in
    // `seq`.
    const nlohmann::json line = {
        {"event", "screen"}, {"screen", screenName}, {"seq", ++sequence_}, {"frame", Time::frameCount()}};
    out << line.dump() << '\n';
}

namespace {
int32_t SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}
}  // namespace

std::vector<MyLeaderBoard::Entry> MyLeaderBoard::Entries() {
    std::vector<Entry> entries;
    for (int rank = 0; rank < kSize; ++rank) {
        // The first missing rank ends the list, so ranks must be stored without gaps from 0.
        if (!PlayerPrefs::HasKey(ScoreKey(rank))) break;
        entries.push_back({PlayerPrefs::GetInt(ScoreKey(rank)), PlayerPrefs::GetInt(DateKey(rank))});
    }
    // A hand-edited save is shown in order all the same.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    return entries;
}

void MyLeaderBoard::ReportScore(int32_t score) {
    if (score <= 0) return;
    std::vector<Entry> entries = Entries();
    const Entry added{score, today ? today() : SystemToday()};
    // After the equal scores already there: an older run keeps its place.
    auto at = std::upper_bound(entries.begin(), entries.end(), added,
                               [](const Entry& a, const Entry& b) { return a.score > b.score; });
    // With a full board, a score that beats none of the ten lands at position 10 and nothing is
    // written. Among 90, 70, 70, 50 a new 70 lands at index 3.
    if (at - entries.begin() >= kSize) return;
    entries.insert(at, added);
    if (entries.size() > size_t(kSize)) entries.resize(kSize);
    // Every rank is rewritten, since an insertion shifts all the entries below it.
    for (int rank = 0; rank < int(entries.size()); ++rank) {
        PlayerPrefs::SetInt(ScoreKey(rank), entries[size_t(rank)].score);
        PlayerPrefs::SetInt(DateKey(rank), entries[size_t(rank)].date);
    }
    PlayerPrefs::Save();
}

void MyLeaderBoard::ShowLeaderboard() {
    if (viewer) viewer();
}
