#pragma once
#include <cstdio>
#include <initializer_list>

// Comma-separated rows of numbers at full double precision (%.17g: every double reads back to
// the same bits). Headers are written as given.
class CsvWriter {
public:
    explicit CsvWriter(FILE* out) : out(out) {}

    void header(std::initializer_list<const char*> names);
    void row(std::initializer_list<double> values);
    // False once any write has failed.
    bool good() const { return !std::ferror(out); }

private:
    FILE* out;
};
