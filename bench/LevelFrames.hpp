#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocCounter.hpp"
#include "HeadlessGame.hpp"
#include "engine/input/VirtualButtons.hpp"

// Times `game`'s headless frames as they stand, with their heap allocations per frame.
// ZORVAN_ALLOC_TRACE=1 prints who allocates in the first measured frame.
inline void MeasureFrames(benchmark::State& state, HeadlessGame& game) {
    if (std::getenv("ZORVAN_ALLOC_TRACE")) {
        alloc_counter::TraceNext(4);
        game.engine->Frame(1.0 / 60.0);
        alloc_counter::TraceNext(0);
    }
    const uint64_t before = alloc_counter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        game.engine->Frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - before) / double(frames);
}

// A level's headless frame after two seconds of running right.
inline void MeasureLevelFrames(benchmark::State& state, const char* scene) {
    HeadlessGame game;
    game.engine->scenes().LoadScene(scene);
    VirtualButtons::Press("right");
    game.Frames(120);
    MeasureFrames(state, game);
}
