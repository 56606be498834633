/*
 * Builds an SVG document as one growing string. The constructor writes the prolog and the opening
 * svg tag, each drawing call appends one self-closed element, and finish appends the closing tag.
 * Numbers pass through num and free text through svgEscape. openGroups counts the clipped groups
 * still open, so endGroup ignores a close when none is open and finish closes any that are left.
 */
#include "study/SvgWriter.h"

#include <cstdio>

namespace {

// Two fixed decimals: 12.5 becomes "12.50" and 3.14159 becomes "3.14".
std::string num(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

// Attributes that line and polyline share: no fill and round joins, plus a dash array and opacity
// only when the stroke is not solid and opaque.
std::string strokeAttributes(const std::string& stroke, double width, const std::string& dash, double opacity)
{
    // a dash ends square, as the lab's do: round ends would close a dotted line's gaps
    std::string a = " fill=\"none\" stroke=\"" + stroke + "\" stroke-width=\"" + num(width) +
                    "\" stroke-linejoin=\"round\" stroke-linecap=\"" + (dash.empty() ? "round" : "butt") + "\"";
    if (!dash.empty())
        a += " stroke-dasharray=\"" + dash + "\"";
    if (opacity < 1.0)
        a += " stroke-opacity=\"" + num(opacity) + "\"";
    return a;
}

}  // namespace

std::string svgColour(unsigned rgb)
{
    char buffer[8];
    // Masking to the low 24 bits keeps the output to six hex digits, so the 8-byte buffer (#, six
    // digits, terminator) is enough; 0x1FF8800 gives "#FF8800".
    std::snprintf(buffer, sizeof buffer, "#%06X", rgb & 0xFFFFFFu);
    return buffer;
}

std::string svgEscape(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        // All five XML special characters are replaced, so the result can stand in element text
        // and in single- or double-quoted attribute values.
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

SvgWriter::SvgWriter(double width, double height)
{
    // The viewBox matches width and height, so one user unit is one pixel.
    out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
          num(width) + "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " + num(height) +
          "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n";
}

void SvgWriter::rect(double x, double y, double w, double h, const std::string& fill, const std::string& stroke,
                     double strokeWidth)
{
    out += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
           "\" fill=\"" + fill + "\"";
    // "none" leaves out both stroke and stroke-width; any other string is written as given.
    if (stroke != "none")
        out += " stroke=\"" + stroke + "\" stroke-width=\"" + num(strokeWidth) + "\"";
    out += "/>\n";
}

void SvgWriter::line(double x1, double y1, double x2, double y2, const std::string& stroke, double width,
                     const std::string& dash, double opacity)
{
    out += "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\"" +
           strokeAttributes(stroke, width, dash, opacity) + "/>\n";
}

void SvgWriter::polyline(const std::vector<std::pair<double, double>>& points, const std::string& stroke,
                         double width, const std::string& dash, double opacity)
{
    // An empty point list writes nothing, rather than a polyline without points.
    if (points.empty())
        return;
    out += "<polyline points=\"";
    for (size_t i = 0; i < points.size(); ++i)
        out += (i ? " " : "") + num(points[i].first) + "," + num(points[i].second);
    out += "\"" + strokeAttributes(stroke, width, dash, opacity) + "/>\n";
}

void SvgWriter::circle(double cx, double cy, double r, const std::string& fill, const std::string& stroke,
                       double strokeWidth)
{
    out += "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" fill=\"" + fill + "\"";
    if (stroke != "none")
        out += " stroke=\"" + stroke + "\" stroke-width=\"" + num(strokeWidth) + "\"";
    out += "/>\n";
}

void SvgWriter::path(const std::string& data, const std::string& fill, double fillOpacity, const std::string& stroke,
                     double strokeWidth, const std::string& dash)
{
    if (data.empty())
        return;
    out += "<path d=\"" + data + "\" fill=\"" + fill + "\"";
    // fill-opacity is written only for a real fill below 1; an opacity of 1 or more writes
    // nothing.
    if (fill != "none" && fillOpacity < 1.0)
        out += " fill-opacity=\"" + num(fillOpacity) + "\"";
    if (stroke != "none")
        out += " stroke=\"" + stroke + "\" stroke-width=\"" + num(strokeWidth) + "\" stroke-linejoin=\"round\"";
    // A dash array is written only together with a stroke.
    if (stroke != "none" && !dash.empty())
        out += " stroke-dasharray=\"" + dash + "\"";
    out += "/>\n";
}

void SvgWriter::polygon(const std::vector<std::pair<double, double>>& points, const std::string& fill,
                        const std::string& stroke, double strokeWidth)
{
    out += "<polygon points=\"";
    for (size_t i = 0; i < points.size(); ++i)
        out += (i ? " " : "") + num(points[i].first) + "," + num(points[i].second);
    out += "\" fill=\"" + fill + "\"";
    if (stroke != "none")
        out += " stroke=\"" + stroke + "\" stroke-width=\"" + num(strokeWidth) + "\"";
    out += "/>\n";
}

void SvgWriter::text(double x, double y, const std::string& content, double size, const char* anchor,
                     const std::string& fill, double rotation, bool bold)
{
    out += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + num(size) + "\" text-anchor=\"" +
           anchor + "\" fill=\"" + fill + "\"";
    if (bold)
        out += " font-weight=\"bold\"";
    // The rotation is about the text's own anchor (x, y), so a label turned by -90 stays where it
    // was placed.
    if (rotation != 0.0)
        out += " transform=\"rotate(" + num(rotation) + " " + num(x) + " " + num(y) + ")\"";
    out += ">" + svgEscape(content) + "</text>\n";
}

void SvgWriter::beginClippedGroup(const std::string& id, double x, double y, double w, double h)
{
    // The id is escaped in both places, so the clipPath and its url(#id) reference stay identical.
    out += "<clipPath id=\"" + svgEscape(id) + "\"><rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" +
           num(w) + "\" height=\"" + num(h) + "\"/></clipPath>\n<g clip-path=\"url(#" + svgEscape(id) + ")\">\n";
    ++openGroups;
}

void SvgWriter::endGroup()
{
    // An unmatched endGroup writes nothing, so the count never goes negative.
    if (openGroups > 0) {
        out += "</g>\n";
        --openGroups;
    }
}

std::string SvgWriter::finish()
{
    // The closing tag goes onto a returned copy, so out itself keeps no </svg>.
    while (openGroups > 0)
        endGroup();
    return out + "</svg>\n";
}
