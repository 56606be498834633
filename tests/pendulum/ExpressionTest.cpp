#include "pendulum/Expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The arithmetic of method files: what a paper writes evaluates as it reads there, and anything
// else is refused with the place and the reason, within the bounds on length and nesting.

namespace {

TEST(Expression, EvaluatesWhatAPaperWrites)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1/6", 1.0 / 6.0},
        {"1/4 - sqrt(3)/6", 0.25 - std::sqrt(3.0) / 6.0},
        {"1/(2 - 2^(1/3))", 1.0 / (2.0 - std::cbrt(2.0))},
        {"-2^2", -4.0},           // the sign binds looser than the power
        {"2^3^2", 512.0},         // the power is right-associative
        {"2^-1", 0.5},
        {"(-8)^(1/3)", NAN},      // refused below: not a whole power of a negative number
        {"cbrt(-8)", -2.0},
        {"2*-3", -6.0},
        {"8/2/2", 2.0},           // left to right
        {"1 - 2 - 3", -4.0},
        {"pi/4", M_PI / 4.0},
        {"  3\t", 3.0},
        {"1.5e-3", 1.5e-3},
        {"1E2", 100.0},
        {".5", 0.5},
        {"7.", 7.0},
        {"+(+1)", 1.0},
        {"0.1786178958448091", 0.1786178958448091},  // a decimal reads back as the same double
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ExpressionValue v = evaluateExpression(c.text);
        if (std::isnan(c.value)) {
            EXPECT_FALSE(v.ok());
            continue;
        }
        ASSERT_TRUE(v.ok()) << v.error;
        // one rounding per operation at most: a few units in the last place
        EXPECT_NEAR(v.value, c.value, 4e-16 * std::max(1.0, std::fabs(c.value)));
    }
}

TEST(Expression, RefusesAnythingElseSayingWhereAndWhy)
{
    struct Case {
        const char* text;
        const char* error;  // the message starts with this
    } cases[] = {
        {"", "at character 1: the expression ends"},
        {"1/", "at character 3: the expression ends"},
        {"1/0", "at character 2: division by zero"},
        {"sqrt(-1)", "at character 1: sqrt of a negative number"},
        {"(-2)^0.5", "at character 5: a negative number to a power that is not whole"},
        {"0^-1", "at character 2: zero to a negative power"},
        {"10^400", "at character 3: the power gives a value that is not finite"},
        {"1e308*10", "at character 6: the product gives a value that is not finite"},
        {"1e400", "at character 1: the number 1e400 is out of range"},
        {"((1)", "at character 5: a \")\" is missing"},
        {"1)", "at character 2: unexpected \")\""},
        {"1 2", "at character 3: unexpected \"2\""},
        {"1..2", "at character 3: unexpected \".\""},
        {"2pi", "at character 2: unexpected \"p\""},
        {"exp(1)", "at character 1: unknown name \"exp\""},
        {"sqrt 4", "at character 6: sqrt takes its argument in parentheses"},
        {"x", "at character 1: unknown name \"x\""},
        {"1e", "at character 1: the number's exponent has no digits"},
        {".", "at character 1: a number needs digits"},
        {"\"1\"", "at character 1: expected a number"},
        {"1;system(0)", "at character 2: unexpected \";\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ExpressionValue v = evaluateExpression(c.text);
        EXPECT_FALSE(v.ok());
        EXPECT_EQ(v.error.rfind(c.error, 0), 0u) << v.error;
    }
}

// Text from anyone: its length and its nesting are bounded, so that no input runs long or deep.
TEST(Expression, LengthAndNestingAreBounded)
{
    // 1000 characters of a flat sum is fine (it nests nothing); one more is refused unread
    std::string sum = "1";
    for (int i = 1; i < 500; ++i)
        sum += "+1";
    sum += " ";
    ASSERT_EQ(sum.size(), maxExpressionLength);
    const ExpressionValue flat = evaluateExpression(sum);
    ASSERT_TRUE(flat.ok()) << flat.error;
    EXPECT_EQ(flat.value, 500.0);
    EXPECT_EQ(evaluateExpression(sum + "1").error, "longer than 1000 characters");

    // parentheses, signs, powers and calls nest at most 32 deep
    const auto nested = [](const std::string& open, const std::string& close, int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += open;
        text += "2";
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    struct Case {
        const char* name;
        std::string open, close;
    } kinds[] = {{"parentheses", "(", ")"}, {"signs", "-", ""}, {"calls", "sqrt(", ")"}, {"powers", "1^", ""}};
    for (const Case& k : kinds) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(evaluateExpression(nested(k.open, k.close, maxExpressionDepth)).ok());
        const ExpressionValue deep = evaluateExpression(nested(k.open, k.close, maxExpressionDepth + 1));
        EXPECT_NE(deep.error.find("nested more than 32 deep"), std::string::npos) << deep.error;
    }
    // the deepest a text of the longest length can try is refused as quickly
    EXPECT_FALSE(evaluateExpression(std::string(maxExpressionLength, '(')).ok());
}

}  // namespace
