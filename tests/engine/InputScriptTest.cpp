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
        const char* expected;
    } cases[] = {
        {"0 press right\n", "s.txt:1: the script must start with 'version 1'"},
        {"", "s.txt:1: missing 'version 1' line"},
        {"# only a comment\n", "s.txt:1: missing 'version 1' line"},
        {"version 2\n", "s.txt:1: unsupported script version"},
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
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
        EXPECT_TRUE(s.events.empty());
    }
}

}  // namespace
