#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/prefs/Prefs.hpp"

// The game's one preference store. Until Open is called it lives in memory only (tests, tools).
class PlayerPrefs {
public:
    // Loads the store at `path` (saving the previous one first).
    static void Open(const std::string& path);
    // Saves and drops the store; the next access starts a fresh in-memory one.
    static void Close();
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to its file when it has one and something changed.
    static bool Save();
    static Prefs& Store();

private:
    static inline std::unique_ptr<Prefs> store_;
    static inline bool inMemory_ = true;
};
