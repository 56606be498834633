#pragma once
#include <ostream>

// Three single-precision components. The arithmetic below is carried out in double precision and
// each resulting component is rounded back to float, so repeated camera turns drift the same way
// on every compiler.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

double dot(const Vector3& a, const Vector3& b);
Vector3 cross(const Vector3& a, const Vector3& b);
Vector3 operator+(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& a, const Vector3& b);
Vector3 operator*(const Vector3& v, double s);
Vector3 operator*(double s, const Vector3& v);
Vector3 operator/(const Vector3& v, double s);
// Scales v to unit length in place; the zero vector is left as it is.
void normalize(Vector3& v);
// Writes "(x,y,z)" followed by a line end and a flush.
std::ostream& operator<<(std::ostream& out, const Vector3& v);
