// Every loader attacked with the inputs that once crashed, hung or were taken silently: each is
// refused with one line naming the file, never a crash, a hang or unbounded memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundBank.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/platform/AssetFile.hpp"
#include "engine/render/SvgDocument.hpp"
#include "engine/skeleton/SkeletonData.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace {

// Feeds damaged files, unusual paths and oversized documents to the tiled, SVG, rig, sound and
// input-script loaders and checks that they fail with a message. Two tests use the files under
// this folder: the subfolder's name goes to LoadWith, which picks the loader, so a bad file
// dropped into the matching subfolder is tried with no change to the code. The other fixture tests
// build their inputs in memory or in a temporary folder made before the test and deleted after it.
// The last test checks the log escaping that the one-line check depends on.
const std::string kRegress = ZORVAN_TEST_DATA "/regress";

// A file that cannot be opened gives an empty string and no error of its own. Binary mode keeps
// the bytes exactly as stored, which matters for inputs that are broken on purpose.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The directory iterator promises no order, so the sort keeps runs comparable. A missing folder
// throws, which fails the test instead of letting it pass with nothing tried.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Loads one regression file with the loader its folder names; false with the error.
bool LoadWith(const std::string& loader, const std::string& path, std::string& error) {
    // The rig and sound parsers receive text rather than a path, so the bare file name is handed
    // to them separately.
    const std::string name = std::filesystem::path(path).filename().string();
    if (loader == "tiled") {
        TiledMap map;
        return TiledMap::Load(path, map, error);
    }
    if (loader == "svg") {
        SvgDocument doc;
        return SvgDocument::Load(path, doc, error);
    }
    if (loader == "rig") return SkeletonData::Parse(name, Read(path), error) != nullptr;
    if (loader == "input") {
        InputScript script;
        return InputScript::Load(path, script, error);
    }
    if (loader == "sound") {
        // The last argument turns exceptions off: malformed JSON comes back as a discarded value
        // instead of a throw.
        const nlohmann::json j = nlohmann::json::parse(Read(path), nullptr, false);
        // Leaves `error` empty, so the caller's check for a message fails on malformed JSON. Files
        // in the sound folder must therefore be well-formed JSON with bad content.
        if (j.is_discarded()) return false;
        // Effects and tracks share one folder; the "layers" key tells them apart, and anything
        // without it is parsed as a track.
        if (j.is_object() && j.contains("layers")) {
            synth::Effect effect;
            return synth::ParseEffect(j, "fx", name, effect, error);
        }
        synth::Track track;
        return synth::ParseTrack(j, "track", name, track, error);
    }
    ADD_FAILURE() << "no loader for " << loader;
    // True means "loaded", which the callers reject, so an unknown loader name can never pass for
    // a refusal.
    return true;
}

class HostileInput : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the six X's, so it needs a writable array, not a
        // pointer to a literal.
        char tmpl[] = "/tmp/zorvan-hostile-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(HostileInput, EveryRegressionInputIsRefusedWithOneLine) {
    int tried = 0;
    for (const char* loader : {"tiled", "svg", "rig", "sound", "input"}) {
        for (const std::string& path : FilesIn(kRegress + "/" + loader)) {
            SCOPED_TRACE(path);
            std::string error;
            EXPECT_FALSE(LoadWith(loader, path, error));
            EXPECT_FALSE(error.empty());
            // What reaches the log or the terminal stays one line, whatever bytes the file held.
            const std::string line = SanitizeForLog(error);
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            // An escape byte could start a terminal control sequence, so it must not survive the
            // escaping either.
            EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
            ++tried;
        }
    }
    // Without a minimum count, emptied folders would leave the loops with nothing to check and the
    // test would still pass.
    EXPECT_GE(tried, 25);
}

TEST_F(HostileInput, ErrorsNameTheFieldAndTheLimit) {
    const struct {
        const char* loader;
        const char* file;
        const char* message;
    } cases[] = {
        {"tiled", "layer-name-number.tmj", "field 'name': expected a text"},
        {"tiled", "visible-string.tmj", "field 'visible': expected true or false"},
        {"tiled", "orientation-number.tmj", "field 'orientation': expected a text"},
        {"tiled", "width-overflow.tmj", "field 'width': expected a whole number from 0 to 10000"},
        {"tiled", "deep-groups.tmj", "nested deeper than 64 levels"},
        {"tiled", "spawn-far-away.tmj", "property 'x'"},
        {"tiled", "wait-1e300.tmj", "property 'wait': the number is out of range"},
        {"tiled", "int-with-fraction.tmj", "property 'hp': expected a whole number"},
        {"tiled", "type-not-text.tmj", "field 'type': expected a text"},
        {"svg", "viewbox-huge.svg", "no usable size"},
        {"svg", "deep-groups.svg", "nested deeper than 128 levels"},
        {"rig", "huge-number.json", "'x' is out of range"},
        {"rig", "image-folder.json", "is a folder, not a file"},
        {"sound", "chord-repeat-huge.json", "bad count in \"Em*2000000000\""},
        {"sound", "degree-long.json", "is not a note, a chord degree"},
        {"sound", "unused-section-broken.json", "sections.B.chords"},
        {"sound", "negative-repeat-interval.json", "repeat[1]: expected an interval from 0 to 10 seconds"},
        {"input", "frame-too-large.txt", ":2:"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LoadWith(c.loader, kRegress + "/" + c.loader + "/" + c.file, error)) << c.file;
        // Matching a fragment leaves the rest of the wording free to change, while the field or
        // limit must still be named.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
    }
}

// Folders, FIFOs, endless devices and NUL bytes in a path: refused at once by every reader.
TEST_F(HostileInput, OnlyRegularFilesAreRead) {
    const std::string fifo = dir_ + "/pipe";
    // Opening a FIFO for reading normally blocks until a writer appears, and there is none here,
    // so a reader that opens first and checks later would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The length 19 in the last case is 7 for the name, 1 for the NUL and 11 for the rest. Without
    // it the string would end at the NUL and the case would test an ordinary path.
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {dir_, "is a folder"},
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {std::string("map.tmj\0/etc/passwd", 19), "NUL byte"},
    };
    for (const auto& c : cases) {
        std::string text, error;
        EXPECT_FALSE(ReadAssetFile(c.path, text, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        TiledMap map;
        EXPECT_FALSE(TiledMap::Load(c.path, map, error));
        InputScript script;
        EXPECT_FALSE(InputScript::Load(c.path, script, error));
        // `error` is shared by the three calls, so this looks at what the input script's loader
        // left in it, not at the reader's message checked above.
        EXPECT_NE(error.find("cannot open the input script"), std::string::npos) << error;
    }
    // Too large: refused before it is all in memory.
    std::ofstream(dir_ + "/big.txt") << std::string(2048, 'x');
    std::string text, error;
    EXPECT_FALSE(ReadAssetFile(dir_ + "/big.txt", text, error, 1024));
    EXPECT_TRUE(text.empty());
}

TEST_F(HostileInput, ABankThatNamesNoEffectsOrAFolderIsAnError) {
    // A valid effects file lets the case with a folder under "music" get past its effects, so that
    // the folder is what gets refused.
    std::ofstream(dir_ + "/fx.json") << R"({"Blip": {"layers": [{"freq": 880, "length": 0.05}]}})";
    const struct {
        const char* bank;
        const char* message;
    } cases[] = {
        {"[]", "bank.json: expected an object"},
        {"{}", "bank.json: effects: expected a non-empty list"},
        {R"({"effects": []})", "bank.json: effects: expected a non-empty list"},
        {R"({"effects": ["fx.json"], "music": ["."]})", ".: cannot read the file: is a folder"},
        {R"({"effects": ["."]})", ".: cannot read the file: is a folder"},
    };
    for (const auto& c : cases) {
        std::ofstream(dir_ + "/bank.json", std::ios::trunc) << c.bank;
        SoundBank bank;
        std::string error;
        EXPECT_FALSE(bank.Load(dir_, "", false, error)) << c.bank;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.bank << ": " << error;
    }
}

// Sizes past the limits are refused with a line rather than loaded for minutes.
TEST_F(HostileInput, HugeDocumentsAreRefusedNotLoaded) {
    std::string path = "M0 0";
    // 12000 segments plus the starting point make 12001 points, or 24002 coordinates, over the
    // limit of 20000. The remainders keep the points within 0 to 96 and 0 to 88, inside the view
    // box.
    for (int i = 0; i < 12000; ++i) path += " L" + std::to_string(i % 97) + " " + std::to_string((i * 31) % 89);
    SvgDocument doc;
    std::string error;
    EXPECT_FALSE(SvgDocument::Parse("<svg viewBox=\"0 0 100 100\"><path d=\"" + path + "\"/></svg>", doc, error));
    EXPECT_NE(error.find("more than 20000 coordinates"), std::string::npos) << error;

    std::string objects;
    // Ends at 1025, one object past the limit. The comma goes before every object but the first,
    // so the JSON stays well-formed and only the count is at fault.
    for (int i = 1; i <= 1025; ++i) objects += (i > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(i) + "}";
    TiledMap map;
    EXPECT_FALSE(TiledMap::Parse(R"({"layers":[{"name":"L","type":"objectgroup","objects":[)" + objects + "]}]}",
                                 "many.tmj", map, error));
    EXPECT_NE(error.find("more than 1024 objects"), std::string::npos) << error;
}

TEST(SafeLog, ControlBytesAreEscapedSoAMessageStaysOneLine) {
    // Newline, escape and delete each become \x and two uppercase hex digits. The space after \x7f
    // also ends the hex escape in the source, which would otherwise take in the "c".
    EXPECT_EQ(SanitizeForLog("a\nb\x1b[2J\x7f c"), "a\\x0Ab\\x1B[2J\\x7F c");
    // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable in the log.
    EXPECT_EQ(SanitizeForLog("Persian: \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85"), "Persian: \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85");
    std::vector<std::string> lines;
    const Log::Sink previous = Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    Log::Error("%s: bad", "map\n.tmj");
    // The sink holds a reference to `lines`, so the old one goes back before the ASSERT, which may
    // leave the function early.
    Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "map\\x0A.tmj: bad");
}

}  // namespace
