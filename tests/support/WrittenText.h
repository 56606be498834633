#pragma once
#include <cstdio>
#include <functional>
#include <string>

namespace testsupport {

// What a writer to a FILE* wrote, read back from a temporary file.
std::string writtenText(const std::function<void(std::FILE*)>& write);

}  // namespace testsupport
