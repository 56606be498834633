/*
 * Checks the terminal fallback. isYesReply accepts only y or yes in any case, with blanks around
 * it. askOnTerminal prints the caption and question, reads one line and leaves later lines in the
 * stream.
 */
#include "engine/platform/TerminalQuestion.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct ReplyCase {
    const char* name;
    const char* reply;
    bool yes;
};

// Blanks, tabs and a carriage return around the word are ignored, but any extra character, even a
// prefix of yes such as "ye", makes the reply a no.
const ReplyCase replyCases[] = {
    {"LowerY", "y", true},
    {"UpperY", "Y", true},
    {"Yes", "yes", true},
    {"MixedCaseYes", "yEs", true},
    {"SurroundingBlanksAndCarriageReturn", "  yes\t\r", true},
    {"No", "n", false},
    {"Empty", "", false},
    {"OnlyBlanks", "   ", false},
    {"Maybe", "maybe", false},
    {"Yeah", "yeah", false},
    {"YesWithMore", "yes please", false},
    {"Ye", "ye", false},
    {"LeadingJunk", "xy", false},
};

class YesReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(YesReplyTest, OnlyYOrYesIsAYes)
{
    EXPECT_EQ(platform::isYesReply(GetParam().reply), GetParam().yes) << '"' << GetParam().reply << '"';
}

INSTANTIATE_TEST_SUITE_P(Replies, YesReplyTest, ::testing::ValuesIn(replyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalQuestion, PromptsWithCaptionAndTextAndReadsOneLine)
{
    std::istringstream in("yes\nno\n");
    std::ostringstream out;
    EXPECT_TRUE(platform::askOnTerminal("Caption", "Question ?", in, out));
    // The prompt ends with " [y/n] " and no newline, so the reply is typed on the same line.
    EXPECT_EQ(out.str(), "Caption\nQuestion ? [y/n] ");
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "no") << "the second line must be left for whoever reads next";
}

TEST(TerminalQuestion, EndOfInputIsNoAndEndsThePromptLine)
{
    std::istringstream in("");
    std::ostringstream out;
    EXPECT_FALSE(platform::askOnTerminal("Vantor", "run full screen mode ?", in, out));
    EXPECT_EQ(out.str(), "Vantor\nrun full screen mode ? [y/n] \n");
}

TEST(TerminalQuestion, LastLineWithoutNewlineStillCounts)
{
    std::istringstream in("y");
    std::ostringstream out;
    EXPECT_TRUE(platform::askOnTerminal("Vantor", "run full screen mode ?", in, out));
}

}  // namespace
