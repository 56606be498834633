#pragma once
#include <vector>

// A long series reduced to what one pixel column can show: per column its lowest and highest
// value in the order they came (and, if asked, the column's first and last point), so bands,
// spikes and trends drawn from millions of samples look as they would drawn whole. Points are
// fed as they come, in columns that never go back, and nothing else is kept.
namespace chart {

struct ColumnPoint {
    long column;
    double x;
    double y;  // as fed, or its magnitude (see Values)
};

enum class Keep {
    extremes,            // the lowest and the highest
    endsAndExtremes,     // the first, the lowest, the highest and the last
};

enum class Values {
    asGiven,
    magnitude,  // |y|: the column's smallest and largest magnitude, as a logarithmic axis needs
};

class ColumnThinner {
public:
    explicit ColumnThinner(Keep keep = Keep::extremes, Values values = Values::asGiven);

    // A point in the given column, which is the last one's or a later one.
    void add(long column, double x, double y);
    // The points kept so far, column by column, each column's in the order they came.
    std::vector<ColumnPoint> points() const;

private:
    struct Seen {
        long index;
        double x, y;
    };
    void appendColumn(std::vector<ColumnPoint>& out) const;

    Keep keep;
    Values values;
    std::vector<ColumnPoint> kept;
    bool open = false;
    long column = 0;
    long count = 0;
    Seen first{}, low{}, high{}, last{};
};

// The column of x among `columns` equal ones over x0..x1, clamped to 0..columns-1.
long columnOf(double x, double x0, double x1, long columns);

}  // namespace chart
