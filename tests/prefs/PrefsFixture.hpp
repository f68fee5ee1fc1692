/*
 * Gives store tests a temporary folder, a path for the store's file in it and a list of the log
 * lines written during the test.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"

// A fresh folder per test and a capture of the log.
struct PrefsFixture : ::testing::Test {
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern must be a modifiable string.
        std::string pattern = ::testing::TempDir() + "zorvan-prefs-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir + "/prefs.dat";
        // The sink captures this fixture, so TearDown must put the former one back before the
        // object dies.
        previousSink_ = Log::SetSink([this](LogLevel level, const std::string& line) {
            logs.emplace_back(level, line);
        });
    }
    void TearDown() override {
        Log::SetSink(previousSink_);
        // Clears an injected failure that a test armed but never used up.
        Prefs::FailAtStepForTesting(Prefs::SaveStep::None);
        std::filesystem::remove_all(dir);
    }

    size_t LogCount(LogLevel level) const {
        size_t n = 0;
        for (const auto& entry : logs) n += entry.first == level ? 1 : 0;
        return n;
    }

    static std::string ReadFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened reads as an empty string, so check Exists where that
        // matters.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static bool Exists(const std::string& file) { return std::filesystem::exists(file); }

    std::string dir;
    std::string path;
    std::vector<std::pair<LogLevel, std::string>> logs;

private:
    Log::Sink previousSink_;
};
