#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The arithmetic a method file may write a coefficient in, evaluated to a double:
//
//     expression := term (("+" | "-") term)*
//     term       := factor (("*" | "/") factor)*
//     factor     := ("+" | "-") factor | power
//     power      := primary ("^" factor)?          right-associative: 2^3^2 = 2^9
//     primary    := number | "pi" | ("sqrt" | "cbrt") "(" expression ")" | "(" expression ")"
//     number     := digits ["." digits] [("e" | "E") ["+" | "-"] digits], or "." digits ...
//
// so "1/6", "1/4 - sqrt(3)/6" and "1/(2 - 2^(1/3))" read as a reader of a paper would. A sign
// binds looser than "^" (-2^2 = -4). Spaces and tabs may stand between the tokens. Nothing else is
// understood: there are no names but these, no variables, nothing that runs. The text comes from
// anyone, so its length and its nesting are bounded and every result must be finite.

constexpr std::size_t maxExpressionLength = 1000;  // characters
constexpr int maxExpressionDepth = 32;             // parentheses, function calls and signs, nested

struct ExpressionValue {
    double value = 0.0;
    std::string error;  // empty when the text is an expression with a finite value
    bool ok() const { return error.empty(); }
};

// The value of `text`, or what is wrong with it ("at character 4: ...", counted from 1).
ExpressionValue evaluateExpression(std::string_view text);
