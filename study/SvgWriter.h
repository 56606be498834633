#pragma once
#include <string>
#include <utility>
#include <vector>

// A small writer of SVG 1.1 elements into a string. It escapes text and closes every element it
// opens, so the document is well-formed whatever the labels hold. Coordinates are pixels, y down.
class SvgWriter {
public:
    SvgWriter(double width, double height);

    void rect(double x, double y, double w, double h, const std::string& fill, const std::string& stroke = "none",
              double strokeWidth = 0.0);
    // dash: "" solid, else an SVG dash array such as "8 6"
    void line(double x1, double y1, double x2, double y2, const std::string& stroke, double width,
              const std::string& dash = "", double opacity = 1.0);
    void polyline(const std::vector<std::pair<double, double>>& points, const std::string& stroke, double width,
                  const std::string& dash = "", double opacity = 1.0);
    void circle(double cx, double cy, double r, const std::string& fill, const std::string& stroke = "none",
                double strokeWidth = 0.0);
    // SVG path data ("M 1 2 L 3 4 Z ..."), filled ("none" for no fill) and stroked ("none" for no
    // stroke); the data is written as given, so it must come from numbers, never from text.
    void path(const std::string& data, const std::string& fill, double fillOpacity, const std::string& stroke = "none",
              double strokeWidth = 0.0, const std::string& dash = "");
    void polygon(const std::vector<std::pair<double, double>>& points, const std::string& fill,
                 const std::string& stroke = "none", double strokeWidth = 0.0);
    // anchor: "start", "middle" or "end"; rotation in degrees about (x, y)
    void text(double x, double y, const std::string& content, double size, const char* anchor = "start",
              const std::string& fill = "#000000", double rotation = 0.0, bool bold = false);

    // A group whose drawing is clipped to a rectangle; close it with endGroup().
    void beginClippedGroup(const std::string& id, double x, double y, double w, double h);
    void endGroup();

    // The finished document (closes any group still open).
    std::string finish();

private:
    std::string out;
    int openGroups = 0;
};

// "#RRGGBB" for 0xRRGGBB.
std::string svgColour(unsigned rgb);
// Text with &, <, >, " and ' escaped for use in SVG.
std::string svgEscape(const std::string& text);
