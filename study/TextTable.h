#pragma once
#include <cstdio>
#include <string>
#include <vector>

// A table of text for the terminal: columns padded to their widest cell, the first column
// left-aligned (names), the rest right-aligned (numbers) unless marked as words, two spaces between
// columns.
class TextTable {
public:
    explicit TextTable(std::vector<std::string> headings);
    void add(std::vector<std::string> cells);
    void alignLeft(size_t column);
    // Each line after `indent` (spaces, to set a table under its heading).
    void print(FILE* out, const char* indent = "") const;

private:
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> left;
};

// printf-style formatting into a string, for table cells.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
