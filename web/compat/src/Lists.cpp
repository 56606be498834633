// Display lists, which the emulation lacks: the calls between glNewList and glEndList are kept
// (immediate-mode geometry as whole batches) and replayed by glCallList.
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/Compat.h"
#include "webcompat/Additions.h"

#include <map>
#include <vector>

namespace webcompat {
namespace {

using Ops = std::vector<std::function<void()>>;
std::map<GLuint, Ops> lists;
GLuint nextName = 1;
GLuint compiling = 0;
GLenum compileMode = GL_COMPILE;
Ops compiled;
bool replaying = false;

}  // namespace

bool recordIntoList(std::function<void()> op)
{
    if (compiling == 0 || replaying)
        return false;
    if (!op)
        return true;  // only asked whether a list is being compiled
    compiled.push_back(op);
    // Compile-and-execute runs the call as well; the caller then goes on as without a list.
    return compileMode == GL_COMPILE;
}

}  // namespace webcompat

using namespace webcompat;

extern "C" {

GLuint webcompat_glGenLists(GLsizei range)
{
    if (range <= 0)
        return 0;
    const GLuint first = nextName;
    for (GLsizei i = 0; i < range; ++i)
        lists[nextName++];
    return first;
}

void webcompat_glNewList(GLuint list, GLenum mode)
{
    compiling = list;
    compileMode = mode;
    compiled.clear();
    listCompilationStarted();
}

void webcompat_glEndList(void)
{
    if (compiling != 0)
        lists[compiling] = std::move(compiled);
    compiled.clear();
    compiling = 0;
    listCompilationEnded();
}

void webcompat_glCallList(GLuint list)
{
    if (recordIntoList([list] { webcompat_glCallList(list); }))
        return;
    const auto found = lists.find(list);
    if (found == lists.end())
        return;
    const bool outer = replaying;
    replaying = true;
    for (const auto& op : found->second)
        op();
    replaying = outer;
}

void webcompat_glDeleteLists(GLuint list, GLsizei range)
{
    for (GLsizei i = 0; i < range; ++i)
        lists.erase(list + static_cast<GLuint>(i));
}

GLboolean webcompat_glIsList(GLuint list)
{
    return lists.count(list) ? GL_TRUE : GL_FALSE;
}

}  // extern "C"
