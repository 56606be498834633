// Text from the fuzzer read as a coefficient's arithmetic: a finite value or a message that says
// where and why, never a crash, a hang or a stack as deep as the input is long.

#include "pendulum/Expression.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "expression fuzzer: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ExpressionValue v = evaluateExpression(text);
    if (v.ok()) {
        require(std::isfinite(v.value), "a value that is read is finite");
        require(size <= maxExpressionLength, "a value is read from a bounded text only");
    } else {
        require(v.error.rfind("at character ", 0) == 0 || v.error.rfind("longer than ", 0) == 0,
                "a fault says where it is");
    }
    return 0;
}
