/*
 * Each call writes one line, the items joined by commas and ended by a newline, so an empty list
 * writes an empty line.
 */
#include "study/CsvWriter.h"

void CsvWriter::header(std::initializer_list<const char*> names)
{
    const char* separator = "";
    for (const char* name : names) {
        std::fprintf(out, "%s%s", separator, name);
        separator = ",";
    }
    std::fputc('\n', out);
}

void CsvWriter::row(std::initializer_list<double> values)
{
    const char* separator = "";
    for (double v : values) {
        std::fprintf(out, "%s%.17g", separator, v);
        separator = ",";
    }
    std::fputc('\n', out);
}
