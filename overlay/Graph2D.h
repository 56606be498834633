#pragma once
#include "scene/SceneObject.h"

#include <string>
#include <vector>

class DisplayControl;

// A live line chart of up to three series sharing one horizontal axis (sample index) and one
// value range. Each series keeps a sliding window of its last `capacity` values. The chart is
// drawn only through drawPanel, by the DisplayControl the graph creates and registers with the
// scene manager.
class Graph2D : public SceneObject {
public:
    // Needs the engine's scene manager: the graph's panel is registered with it.
    Graph2D(int x, int y, int width, int height);
    // Unregisters and deletes the panel, so that it never shows a graph that is gone.
    ~Graph2D() override;
    Graph2D(const Graph2D&) = delete;
    Graph2D& operator=(const Graph2D&) = delete;

    // Room for `count` values in each of the three series; keeps lengths and the value range.
    void setCapacity(int count, float gridScale);
    // Shows one more series, up to three.
    void enableSeries();
    // Appends to series 0, 1 or 2, dropping its oldest value once the window is full.
    void addSample(double value, int series);
    // Replaces series number seriesCount with a copy of `values`; returns the new seriesCount.
    // A fourth series is refused with a message.
    int addSeries(const double* values, int count, float gridScale);

    void draw() override;
    // Grid, zero axis, labels and series, in the panel's frame: origin at its top-left corner,
    // y downwards, title strip from 0 to titleStripHeight, plot area below it, height pixels high.
    void drawPanel(int mode, int width, int height) override;

    DisplayControl* control;
    int x, y;           // panel position given at construction
    int width, height;  // panel size given at construction
    float minValue = 0.0f;  // lowest value ever added; never rises
    float maxValue = 1.0f;  // highest value ever added; never falls
    std::vector<double> series[3];  // oldest value first
    int sampleCount = 0;    // points drawn for every series; follows series 0
    int seriesCount = 0;
    float gridScale = 0.0f;
    int seriesLength[3] = {0, 0, 0};
    int capacity = 10;

private:
    // Values a series can hold: its window length, bounded by the storage it really has.
    int room(int s) const;
    void widenRange(double value);
};

// A value label as the chart prints it ("%2.1f"), whatever the float.
std::string valueLabel(float value);
