#include "pendulum/Methods.h"

const MethodInfo* findMethod(std::string_view name)
{
    for (const MethodInfo& m : allMethods())
        if (name == m.name)
            return &m;
    return nullptr;
}

const MethodInfo& demonstrationMethod(int integrator)
{
    for (const MethodInfo& m : allMethods())
        if (m.demonstration >= 0 && m.demonstration == integrator)
            return m;
    return methodInfo(Method::Euler);
}
