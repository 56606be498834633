/*
 * Evaluates an arithmetic text to a double in one left-to-right pass. expression handles + and -,
 * term * and /, factor unary signs, power ^, and primary numbers, pi, sqrt, cbrt and parentheses,
 * each rule calling the next tighter one. Reader carries the position, the nesting depth and the
 * first fault. Once a fault is set, every rule stops, and read reports 0 with the message.
 * evaluateExpression rejects overlong text before any reading.
 */
#include "pendulum/Expression.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace {

// A recursive-descent reader that evaluates as it reads. The first fault stops it: `fault` keeps
// its message, and every rule returns at once after it.
class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}

    ExpressionValue read()
    {
        ExpressionValue result;
        result.value = expression();
        skipSpaces();
        // Text left after a whole expression is a fault. In "2 3" the 3 is reported at character
        // 3.
        if (fault.empty() && at < text.size())
            fail(at, "unexpected \"" + std::string(1, text[at]) + "\" after the expression");
        if (!fault.empty())
            result = {0.0, fault};
        return result;
    }

private:
    void fail(std::size_t where, const std::string& what)
    {
        // Only the first fault is kept, so values computed after it, such as the quotient of a
        // division by zero, never replace its message.
        if (fault.empty())
            fault = "at character " + std::to_string(where + 1) + ": " + what;
    }

    bool failed() const { return !fault.empty(); }

    void skipSpaces()
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
    }

    // True, consuming it, when the next token is c.
    bool take(char c)
    {
        skipSpaces();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    // A value that has stopped being finite is a fault where the operation that made it stands.
    double checked(double v, std::size_t where, const char* operation)
    {
        if (!std::isfinite(v))
            fail(where, std::string(operation) + " gives a value that is not finite");
        return v;
    }

    // Every rule that can recurse goes through here, so that no text nests deeper than the bound.
    struct Nesting {
        Reader& r;
        // Depth goes up on entry and back down on every return path, including early ones.
        explicit Nesting(Reader& r) : r(r) { ++r.depth; }
        ~Nesting() { --r.depth; }
        bool tooDeep() const
        {
            // Depth is counted after the increment, so exactly maxExpressionDepth levels pass and
            // one more fails.
            if (r.depth <= maxExpressionDepth)
                return false;
            r.fail(r.at, "nested more than " + std::to_string(maxExpressionDepth) + " deep");
            return true;
        }
    };

    double expression()
    {
        double v = term();
        while (!failed()) {
            // Spaces are skipped first so that `where` points at the operator itself, not at the
            // blank before it.
            const std::size_t where = (skipSpaces(), at);
            if (take('+'))
                v = checked(v + term(), where, "the sum");
            else if (take('-'))
                v = checked(v - term(), where, "the difference");
            else
                break;
        }
        return v;
    }

    double term()
    {
        double v = factor();
        while (!failed()) {
            const std::size_t where = (skipSpaces(), at);
            if (take('*')) {
                v = checked(v * factor(), where, "the product");
            } else if (take('/')) {
                const double d = factor();
                // Tested only when the factor read cleanly, so a zero returned by a faulted factor
                // is not blamed as a division.
                if (!failed() && d == 0.0)
                    fail(where, "division by zero");
                v = checked(v / d, where, "the quotient");
            } else {
                break;
            }
        }
        return v;
    }

    double factor()
    {
        // Every sign counts as a nesting level, so a long run such as "----1" hits the depth bound
        // instead of recursing without limit.
        const bool plus = take('+');
        if (plus || take('-')) {
            Nesting nesting(*this);
            if (nesting.tooDeep())
                return 0.0;
            return plus ? factor() : -factor();
        }
        return power();
    }

    double power()
    {
        const double base = primary();
        const std::size_t where = (skipSpaces(), at);
        // The exponent is read through factor, which reaches power again, so 2^-1 parses and 2^3^2
        // groups to the right as 2^9 = 512.
        if (failed() || !take('^'))
            return base;
        Nesting nesting(*this);
        if (nesting.tooDeep())
            return 0.0;
        const double exponent = factor();
        if (failed())
            return 0.0;
        // (-8)^(1/3) is rejected here although cbrt(-8) gives -2, while (-8)^2 = 64 passes.
        if (base < 0.0 && exponent != std::floor(exponent))
            fail(where, "a negative number to a power that is not whole");
        if (base == 0.0 && exponent < 0.0)
            fail(where, "zero to a negative power");
        return checked(std::pow(base, exponent), where, "the power");
    }

    double primary()
    {
        skipSpaces();
        if (at >= text.size()) {
            fail(at, "the expression ends where a number, pi, sqrt(...), cbrt(...) or (...) should follow");
            return 0.0;
        }
        const char c = text[at];
        if ((c >= '0' && c <= '9') || c == '.')
            return number();
        if (c == '(') {
            Nesting nesting(*this);
            if (nesting.tooDeep())
                return 0.0;
            ++at;
            return closed(expression());
        }
        const std::size_t start = at;
        std::string word;
        // Only lowercase letters form a name, at most 8 of them, which bounds what an unknown-name
        // message can quote.
        while (at < text.size() && text[at] >= 'a' && text[at] <= 'z' && word.size() < 8)
            word += text[at++];
        // The whole name read must match, so "pix" is an unknown name rather than pi followed by
        // x.
        if (word == "pi")
            return M_PI;
        if (word == "sqrt" || word == "cbrt") {
            Nesting nesting(*this);
            if (nesting.tooDeep())
                return 0.0;
            if (!take('(')) {
                fail(at, word + " takes its argument in parentheses");
                return 0.0;
            }
            const double argument = closed(expression());
            if (failed())
                return 0.0;
            // cbrt takes negatives; sqrt of a negative faults, and read discards the NaN it
            // returns.
            if (word == "cbrt")
                return std::cbrt(argument);
            if (argument < 0.0)
                fail(start, "sqrt of a negative number");
            return std::sqrt(argument);
        }
        // A character that can start nothing, such as "*", gets the first message; a run of
        // letters gets the second.
        if (word.empty())
            fail(start, "expected a number, pi, sqrt(...), cbrt(...) or (...) at \"" + std::string(1, c) + "\"");
        else
            fail(start, "unknown name \"" + word + "\" (known: pi, sqrt, cbrt)");
        return 0.0;
    }

    // The value of a parenthesised expression once its ")" is there.
    double closed(double v)
    {
        if (!failed() && !take(')'))
            fail(at, "a \")\" is missing");
        return v;
    }

    double number()
    {
        const std::size_t start = at;
        // Advances `at` past a run of digits and returns how many it passed.
        const auto digits = [&] {
            const std::size_t from = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9')
                ++at;
            return at - from;
        };
        std::size_t count = digits();
        if (at < text.size() && text[at] == '.') {
            ++at;
            count += digits();
        }
        // "5." and ".5" have digits and pass; "." alone does not.
        if (count == 0) {
            fail(start, "a number needs digits");
            return 0.0;
        }
        // An exponent needs digits after its optional sign: "1e+3" passes, "1e" faults.
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            if (at < text.size() && (text[at] == '+' || text[at] == '-'))
                ++at;
            if (digits() == 0) {
                fail(start, "the number's exponent has no digits");
                return 0.0;
            }
        }
        // The decimal point is a point whatever the program's locale says.
        std::istringstream in(std::string(text.substr(start, at - start)));
        in.imbue(std::locale::classic());
        double v = 0.0;
        in >> v;
        // A value too large for a double, such as 1e400, ends up here as out of range.
        if (in.fail() || !std::isfinite(v)) {
            fail(start, "the number " + std::string(text.substr(start, at - start)) + " is out of range");
            return 0.0;
        }
        return v;
    }

    std::string_view text;
    std::size_t at = 0;
    int depth = 0;
    std::string fault;
};

}  // namespace

ExpressionValue evaluateExpression(std::string_view text)
{
    // The length is checked before a Reader is made, so overlong text is never scanned.
    if (text.size() > maxExpressionLength)
        return {0.0, "longer than " + std::to_string(maxExpressionLength) + " characters"};
    return Reader(text).read();
}
