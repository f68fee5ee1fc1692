/*
 * Measures how long it takes to turn a long caption into placed glyphs. Layout prepares the text
 * once and times LayoutText alone; the last benchmark repeats the reordering, decoding and markup
 * parsing in each iteration, so its distance from the plain Persian case is roughly the price of
 * that preparation. Each run uses the font library's default file at size 28 and is skipped if
 * that gives no font.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.hpp"
#include "engine/text/BidiText.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/TextLayout.hpp"

namespace {

// Long texts of the game's own tables, wrapped in a popup-wide box: the cost of one layout (what a
// text pays when it changes; a steady text is laid out once and kept).
const std::string kEnglish =
    "This limited offer is a onetime purchase! You will get 10 000 coins with only $0.99. "
    "Need complete all requirement to Unlock this Skin. Not enough coins to revive Zorvan. "
    "Are you sure to buy this Skin? Join Facebook Group, Share Google, Watch Video, Rate Us.";
// UTF-8 bytes written as hex escapes. An escape swallows every hex digit that follows it, so a
// digit or a letter from A to F right after one needs a space or a new literal in between, as
// before the 99 and the 10.
const std::string kPersian =
    "\xD8\xA7\xDB\x8C\xD9\x86 \xD9\xBE\xDB\x8C\xD8\xB4\xD9\x86\xD9\x87\xD8\xA7\xD8\xAF \xD9\x86\xD8\xA7\xD9\x85\xD8\xAD\xD8\xAF\xD9\x88\xD8\xAF "
    "\xDB\x8C\xDA\xA9\xD8\xA8\xD8\xA7\xD8\xB1 \xD8\xAE\xD8\xB1\xDB\x8C\xD8\xAF\xD8\x8C \xD8\xA8\xD8\xA7 \xD8\xAA\xD9\x86\xD9\x87\xD8\xA7 99\xD8\xAF\xD9\x84\xD8\xA7\xD8\xB1 "
    "10\xD9\x87\xD8\xB2\xD8\xA7\xD8\xB1 \xD8\xB3\xDA\xA9\xD9\x87 \xD8\xA8\xDA\xAF\xDB\x8C\xD8\xB1\xDB\x8C\xD8\xAF "
    "\xD8\xA8\xD8\xB1\xD8\xA7\xDB\x8C \xD8\xA2\xD8\xB2\xD8\xA7\xD8\xAF \xDA\xA9\xD8\xB1\xD8\xAF\xD9\x86 \xD8\xA7\xDB\x8C\xD9\x86 \xD9\x84\xD8\xA8\xD8\xA7\xD8\xB3 "
    "\xD8\xA8\xD8\xA7\xDB\x8C\xD8\xAF \xD9\x85\xD8\xB1\xD8\xA7\xD8\xAD\xD9\x84 \xD9\x84\xD8\xA7\xD8\xB2\xD9\x85 \xD8\xB1\xD8\xA7 \xD8\xB7\xDB\x8C \xDA\xA9\xD9\x86\xDB\x8C\xD8\xAF "
    "\xD8\xA2\xDB\x8C\xD8\xA7 \xD8\xA7\xD8\xB2 \xD8\xAE\xD8\xB1\xDB\x8C\xD8\xAF \xD8\xA7\xDB\x8C\xD9\x86 \xD9\xBE\xD9\x88\xD8\xB3\xD8\xAA\xD9\x87 "
    "\xD9\x85\xD8\xB7\xD9\x85\xD8\xA6\xD9\x86 \xD9\x87\xD8\xB3\xD8\xAA\xDB\x8C\xD8\xAF\xD8\x9F \xD9\xBE\xDB\x8C\xD9\x88\xD8\xB3\xD8\xAA\xD9\x86 \xD8\xA8\xD9\x87 "
    "\xDA\xAF\xD8\xB1\xD9\x88\xD9\x87 \xD9\x81\xDB\x8C\xD8\xB3\xD8\xA8\xD9\x88\xDA\xA9 \xD8\xAA\xD9\x85\xD8\xA7\xD8\xB4\xD8\xA7\xDB\x8C \xD8\xAA\xD8\xA8\xD9\x84\xDB\x8C\xD8\xBA\xD8\xA7\xD8\xAA";

void Layout(benchmark::State& state, const std::string& utf8, bool persian) {
    auto font = FontLibrary::Get(FontLibrary::DefaultFile(), 28);
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    TextLayoutParams p;
    p.width = 620;
    p.height = 400;
    p.alignment = persian ? TextAnchor::UpperRight : TextAnchor::UpperLeft;
    // One result object serves every call, so storage it keeps from the first layout can be used
    // again.
    TextLayoutResult out;
    // Reordering comes before the markup is parsed, and both stay outside the loop so that only
    // the layout is timed.
    const std::string visual = persian ? shape(utf8, false, true) : utf8;
    const ColoredText text = ParseColorMarkup(Utf8ToUtf32(visual), false);
    LayoutText(*font, text, p, out);  // the glyphs are rasterised once, outside the timing
    const uint64_t allocs = alloc_counter::Count();
    for (auto _ : state) {
        LayoutText(*font, text, p, out);
        benchmark::DoNotOptimize(out.glyphs.data());
    }
    state.counters["glyphs"] = double(out.glyphs.size());
    state.counters["lines"] = double(out.lines);
    // Counting starts after the first layout, and the total is divided by the iterations: 3000
    // allocations over 1000 layouts would show as 3.
    state.counters["allocs/layout"] = double(alloc_counter::Count() - allocs) / double(state.iterations());
}

void BM_LayoutLongEnglish(benchmark::State& state) { Layout(state, kEnglish, false); }
void BM_LayoutLongPersian(benchmark::State& state) { Layout(state, kPersian, true); }
// Reordering included: what a Persian caption costs from its table text to its glyphs.
void BM_ShapeAndLayoutLongPersian(benchmark::State& state) {
    auto font = FontLibrary::Get(FontLibrary::DefaultFile(), 28);
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    TextLayoutParams p;
    p.width = 620;
    p.height = 400;
    TextLayoutResult out;
    // No warming layout comes before this loop, unlike in Layout, so glyphs the font does not hold
    // yet are made inside the timing.
    for (auto _ : state) {
        LayoutText(*font, ParseColorMarkup(Utf8ToUtf32(shape(kPersian, false, true)), false), p, out);
        benchmark::DoNotOptimize(out.glyphs.data());
    }
}
BENCHMARK(BM_LayoutLongEnglish);
BENCHMARK(BM_LayoutLongPersian);
BENCHMARK(BM_ShapeAndLayoutLongPersian);

}  // namespace

BENCHMARK_MAIN();
