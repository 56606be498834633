#include "pendulum/Methods.h"

namespace {

const std::array<MethodInfo, 6> methods = {{
    {Method::Euler, "euler", "Semi-implicit Euler", 0xE69F00, 1, false},          // orange
    {Method::Midpoint, "midpoint", "Midpoint", 0x56B4E9, 2, false},               // sky blue
    {Method::RungeKutta4, "rk4", "Runge-Kutta 4", 0x009E73, 4, false},            // bluish green
    {Method::ExplicitEuler, "explicit-euler", "Explicit Euler", 0xD55E00, 1, false},  // vermillion
    {Method::Verlet, "verlet", "Velocity Verlet", 0xCC79A7, 2, false},            // reddish purple
    {Method::DormandPrince, "dopri5", "Dormand-Prince 5(4)", 0x0072B2, 5, true},  // blue
}};

}  // namespace

const std::array<MethodInfo, 6>& allMethods()
{
    return methods;
}

const MethodInfo& methodInfo(Method method)
{
    for (const MethodInfo& m : methods)
        if (m.method == method)
            return m;
    return methods[0];
}

const MethodInfo* findMethod(std::string_view name)
{
    for (const MethodInfo& m : methods)
        if (name == m.name)
            return &m;
    return nullptr;
}
