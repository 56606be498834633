#pragma once
#include <vector>

// Fitting text into a panel without cutting a word: pieces that do not fit are moved to the next
// line or left out whole. Widths are in pixels as the font measures them; no GL here.
namespace textfit {

// Columns side by side, left to right, each `widths[i]` wide: how many of the first columns fit
// in `available` pixels. The first column is always kept.
int columnsThatFit(const std::vector<int>& widths, int available);
// The same, but the columns are taken in the order of `priority` (indices into widths, the most
// wanted first) while they fit; which of them are kept, in their own places. The first column is
// always kept.
std::vector<bool> columnsKept(const std::vector<int>& widths, const std::vector<int>& priority,
                              int available);

// Pieces of a status line, in reading order, flowed onto at most `lines` lines of `available`
// pixels with `separator` pixels between neighbours on a line: the line each piece goes on, or
// -1 for a piece left out because no line had room for it. Pieces keep their order. A piece
// marked in `startsLine` begins a new line while one is left (a group of its own).
std::vector<int> flow(const std::vector<int>& widths, int available, int lines, int separator,
                      const std::vector<bool>& startsLine = {});

// The first of a list of wordings (longest first) that fits, or the last when none does.
int firstThatFits(const std::vector<int>& widths, int available);

}  // namespace textfit
