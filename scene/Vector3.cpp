/*
 * Vector arithmetic on float triples: each operation widens the components to double, computes,
 * and rounds each result component back to float once.
 */
#include "scene/Vector3.h"

#include <cmath>

double dot(const Vector3& a, const Vector3& b)
{
    // Products and sum stay in double, and the result is returned without rounding to float.
    double sum = static_cast<double>(a.x) * b.x;
    sum += static_cast<double>(a.y) * b.y;
    sum += static_cast<double>(a.z) * b.z;
    return sum;
}

Vector3 cross(const Vector3& a, const Vector3& b)
{
    return {static_cast<float>(static_cast<double>(a.y) * b.z - static_cast<double>(a.z) * b.y),
            static_cast<float>(static_cast<double>(a.z) * b.x - static_cast<double>(a.x) * b.z),
            static_cast<float>(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x)};
}

Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return {static_cast<float>(static_cast<double>(a.x) + b.x),
            static_cast<float>(static_cast<double>(a.y) + b.y),
            static_cast<float>(static_cast<double>(a.z) + b.z)};
}

Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {static_cast<float>(static_cast<double>(a.x) - b.x),
            static_cast<float>(static_cast<double>(a.y) - b.y),
            static_cast<float>(static_cast<double>(a.z) - b.z)};
}

Vector3 operator*(const Vector3& v, double s)
{
    // v.x * s is float times double, so the product is formed in double before the cast.
    return {static_cast<float>(v.x * s), static_cast<float>(v.y * s), static_cast<float>(v.z * s)};
}

Vector3 operator*(double s, const Vector3& v)
{
    return v * s;
}

Vector3 operator/(const Vector3& v, double s)
{
    // Multiplies by the reciprocal, so v / 4 is computed as v * 0.25.
    return v * (1.0 / s);
}

void normalize(Vector3& v)
{
    const double len = std::sqrt(dot(v, v));
    // Only an exactly zero length is skipped; (3,4,0) has len 5 and becomes (0.6,0.8,0).
    if (len == 0.0)
        return;
    v = v * (1.0 / len);
}

std::ostream& operator<<(std::ostream& out, const Vector3& v)
{
    out << "(" << v.x << "," << v.y << "," << v.z << ")" << std::endl;
    return out;
}
