// MTL text from the fuzzer, read into the materials of an otherwise empty model.

#include "FuzzChecks.h"
#include "glm/glm.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The loader always fails, so reading the empty OBJ must need no material library.
    const ObjMtlLoader noLibrary = [](const std::string&, std::string&, GlmError&) { return false; };
    GlmError error;
    ObjModel* model = glmParseOBJ("dat/fuzz.obj", "", 0, noLibrary, error);
    glmfuzz::require(model != nullptr, "an empty OBJ file reads");
    const ObjText mtl{"dat/fuzz.mtl", reinterpret_cast<const char*>(data), size};
    if (glmParseMTL(model, mtl, error)) {
        glmfuzz::require(model->mtlcount >= 1, "at least the default material");
        glmfuzz::checkModel(*model);
    } else {
        // glmParseMTL replaces the model's materials only on success, so a failure leaves none
        // from the empty OBJ.
        glmfuzz::require(!error.message.empty() && error.message.back() == '\n', "a failure has a message line");
        glmfuzz::require(model->mtlcount == 0 && model->mtls == nullptr, "a failed library leaves no materials");
    }
    // The model is freed whether the MTL text read or not.
    glmDelete(model);
    return 0;
}
