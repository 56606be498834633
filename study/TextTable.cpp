/*
 * Holds every row as strings, headings first. print measures each column's widest cell and pads
 * every cell to that width, on the left or right side.
 */
#include "study/TextTable.h"

#include <algorithm>
#include <cstdarg>
#include <utility>

TextTable::TextTable(std::vector<std::string> headings)
{
    left.assign(headings.size(), false);
    // The headings must not be empty, because the first column is set left-aligned here.
    left[0] = true;
    rows.push_back(std::move(headings));
}

void TextTable::alignLeft(size_t column)
{
    if (column < left.size())
        left[column] = true;
}

void TextTable::add(std::vector<std::string> cells)
{
    // Short rows gain empty cells and long ones are cut, so every row matches width in print.
    cells.resize(rows.front().size());
    rows.push_back(std::move(cells));
}

void TextTable::print(FILE* out, const char* indent) const
{
    std::vector<size_t> width(rows.front().size(), 0);
    for (const auto& row : rows)
        for (size_t c = 0; c < row.size(); ++c)
            width[c] = std::max(width[c], row[c].size());
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            const std::string pad(width[c] - row[c].size(), ' ');
            if (c > 0)
                line += "  ";
            line += left[c] ? row[c] + pad : pad + row[c];
        }
        // Trailing spaces from padding or empty last cells are trimmed.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        std::fprintf(out, "%s%s\n", indent, line.c_str());
    }
}

std::string format(const char* pattern, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, pattern);
    // Text longer than 255 characters is cut off.
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}
