// OBJ text from the fuzzer. Any material library it names has a fixed in-memory text, except
// names ending in "missing.mtl", which fail to load.

#include "FuzzChecks.h"
#include "glm/glm.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ObjMtlLoader loader = [](const std::string& fileName, std::string& text, GlmError& error) {
        const std::string missing = "missing.mtl";
        if (fileName.size() >= missing.size() &&
            fileName.compare(fileName.size() - missing.size(), missing.size(), missing) == 0) {
            error.message = "glmReadMTL() failed: can't open material file \"" + fileName + "\".\n";
            return false;
        }
        text = "newmtl red\nKd 1 0 0\nNs 100\nnewmtl blue\nKd 0 0 1\n";
        return true;
    };
    GlmError error;
    ObjModel* model = glmParseOBJ("dat/fuzz.obj", reinterpret_cast<const char*>(data), size, loader, error);
    if (!model) {
        glmfuzz::require(!error.message.empty() && error.message.back() == '\n', "a failure has a message line");
        return 0;
    }
    glmfuzz::checkModel(*model);
    glmfuzz::checkNormals(*model);
    glmDelete(model);
    return 0;
}
