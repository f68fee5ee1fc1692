/*
 * Feeds input scripts to the parser as text and checks the events that come out, or the message
 * when a script is refused. Good scripts are also written back with Serialize and parsed again,
 * and the two results must agree. Version 1 scripts name controls such as a button or a key;
 * version 2 adds recorded platform events, frame deltas and a window size. A refused script yields
 * false, a message that starts with file and line, and no events.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.hpp"

namespace {

TEST(InputScriptTest, ParsesEventsCommentsAndBlankLines) {
    const std::string text =
        "# a run\n"
        "\n"
        "version 1\n"
        "0    press right   # hold\n"
        "95   release right\n"
        "95   press jump\n"
        "300  key back\n"
        "420  click PlayButton\n";
    InputScript s;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, "run.txt", s, error)) << error;
    // Eight lines give five events: the comment, the blank line and the version line add none. Two
    // events may share a frame, as both at 95 do.
    ASSERT_EQ(s.events.size(), 5u);
    EXPECT_EQ(s.events[0].kind, InputScript::Kind::Press);
    EXPECT_EQ(s.events[0].argument, "right");
    EXPECT_EQ(s.events[3].kind, InputScript::Kind::Key);
    EXPECT_EQ(s.events[4].frame, 420);
    EXPECT_EQ(s.events[4].argument, "PlayButton");
    EXPECT_EQ(s.events[4].line, 8);

    InputScript again;
    ASSERT_TRUE(InputScript::Parse(s.Serialize(), "copy", again, error)) << error;
    ASSERT_EQ(again.events.size(), s.events.size());
    for (size_t i = 0; i < s.events.size(); ++i) {
        EXPECT_EQ(again.events[i].frame, s.events[i].frame);
        EXPECT_EQ(again.events[i].argument, s.events[i].argument);
    }
}

TEST(InputScriptTest, ErrorsNameTheFileAndLine) {
    const struct {
        const char* text;
        // Only the beginning of the message, so its tail may change without breaking the table.
        const char* expected;
    } cases[] = {
        {"0 press right\n", "s.txt:1: the script must start with 'version 1'"},
        {"", "s.txt:1: missing 'version 1' line"},
        {"# only a comment\n", "s.txt:1: missing 'version 1' line"},
        {"version 3\n", "s.txt:1: unsupported script version"},
        {"version 1\n10 press right\n5 release right\n", "s.txt:3: frame 5 goes backwards"},
        {"version 1\n1 hold right\n", "s.txt:2: unknown word 'hold'"},
        {"version 1\n1 press up\n", "s.txt:2: unknown button 'up'"},
        {"version 1\n1 key home\n", "s.txt:2: unknown key 'home'"},
        {"version 1\n-1 press left\n", "s.txt:2: expected a frame number"},
        {"version 1\nx press left\n", "s.txt:2: expected a frame number"},
        {"version 1\n99999999999999999999 press left\n", "s.txt:2: expected a frame number"},
        {"version 1\n3 press\n", "s.txt:2: expected '<frame>"},
        {"version 1\n3 click Play;rm\n", "s.txt:2: bad object name"},
    };
    for (const auto& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", s, error)) << c.text;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
        EXPECT_TRUE(s.events.empty());
    }
}

}  // namespace

namespace {

// What --record writes reads back to the very same events, deltas and header.
TEST(InputScriptTest, RecordingsRoundTripExactly) {
    // In a recorded event the first number is the frame and the second the step; a line such as
    // '11 release right' leaves the step out. Both forms may be mixed in one script.
    const std::string text =
        "version 2\n"
        "window 1680 720\n"
        "frames 90\n"
        "0 delta 0.016666666666666666\n"
        "3 delta 0.1234567890123\n"
        "3 2 mouse move 100.25 200.5\n"
        "3 2 mouse down 0 100.25 200.5\n"
        "4 8 mouse up 2 0.1 719.9\n"
        "5 9 finger down -42 640.333 1e-05\n"
        "5 9 finger move -42 641 2\n"
        "6 10 finger up -42 641 2\n"
        "7 11 key down 1073741903\n"
        "7 11 key down 1073741903 repeat\n"
        "8 12 key up 1073741903\n"
        "9 13 pad down 3 0\n"
        "9 13 pad up 3 0\n"
        "9 13 pad stick 3 -0.75\n"
        "9 13 pad removed 3\n"
        "10 14 focus lost\n"
        "11 15 press right\n"
        "11 release right\n"
        "12 16 key back\n"
        "12 16 click PlayButton\n";
    InputScript s;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, "rec.txt", s, error)) << error;
    EXPECT_EQ(s.version, 2);
    EXPECT_EQ(s.windowWidth, 1680);
    EXPECT_EQ(s.frames, 90);
    ASSERT_EQ(s.deltas.size(), 2u);
    // Compared exactly, so the delta has to be read with full double precision; going through a
    // float would change its last digits.
    EXPECT_EQ(s.deltas[1].second, 0.1234567890123);
    // The window, frames and delta lines are kept in fields of their own and do not count as
    // events.
    ASSERT_EQ(s.events.size(), 18u);
    EXPECT_EQ(s.events[1].raw.type, InputEvent::Type::MouseDown);
    EXPECT_EQ(s.events[1].raw.x, 100.25f);
    // Finger ids may be negative, so -1 or less cannot stand for 'no finger' here.
    EXPECT_EQ(s.events[3].raw.code, -42);
    EXPECT_EQ(s.events[14].step, 15);
    // -1 marks an event written without a step.
    EXPECT_EQ(s.events[15].step, -1);
    EXPECT_EQ(s.events[15].kind, InputScript::Kind::Release);

    InputScript again;
    ASSERT_TRUE(InputScript::Parse(s.Serialize(), "copy", again, error)) << error;
    // Compares the two serialized texts rather than the input, because a number such as 1e-05 may
    // be spelled differently once written back.
    EXPECT_EQ(again.Serialize(), s.Serialize());
    EXPECT_EQ(again.deltas, s.deltas);
    ASSERT_EQ(again.events.size(), s.events.size());
    for (size_t i = 0; i < s.events.size(); ++i) {
        EXPECT_EQ(again.events[i].raw, s.events[i].raw) << i;
        EXPECT_EQ(again.events[i].step, s.events[i].step) << i;
        EXPECT_EQ(again.events[i].frame, s.events[i].frame) << i;
    }
}

TEST(InputScriptTest, RecordingErrorsNameTheLine) {
    // Each value has a limit besides its syntax: a delta of 61 and a position of 1e9 are proper
    // numbers and are still refused, and a stick deflection of 2 is too large. Deltas and events
    // share one frame order, so an event at frame 4 after a delta at frame 5 goes backwards.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"version 2\n0 delta -1\n", "r.txt:2: expected '<frame> delta <seconds>'"},
        {"version 2\n0 delta nan\n", "r.txt:2: expected '<frame> delta <seconds>'"},
        {"version 2\n0 delta 61\n", "r.txt:2: expected '<frame> delta <seconds>'"},
        {"version 2\n0 1 mouse down 0 inf 3\n", "r.txt:2: bad position"},
        {"version 2\n0 1 mouse down 0 1e9 3\n", "r.txt:2: bad position"},
        {"version 2\n0 1 mouse down 5 1 3\n", "r.txt:2: bad mouse button"},
        {"version 2\n0 1 mouse fly 1 3\n", "r.txt:2: expected 'mouse move"},
        {"version 2\n0 1 finger down x 1 3\n", "r.txt:2: bad finger id"},
        {"version 2\n0 1 pad stick 3 2\n", "r.txt:2: bad stick deflection"},
        {"version 2\n0 1 key down 99999999999\n", "r.txt:2: bad keycode"},
        {"version 2\nwindow 0 720\n", "r.txt:2: expected 'window <width> <height>'"},
        {"version 2\n5 delta 0.01\n4 1 focus lost\n", "r.txt:3: frame 4 goes backwards"},
        // Platform events belong to recordings: a hand-written first-version script names controls.
        {"version 1\n0 mouse down 0 1 3\n", "r.txt:2: expected '<frame>"},
        {"version 1\n0 delta 0.1\n", "r.txt:2: unknown word 'delta'"},
    };
    for (const auto& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "r.txt", s, error)) << c.text;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
        // The caller never sees half a recording: a bad line leaves the list empty.
        EXPECT_TRUE(s.events.empty());
    }
}

}  // namespace
