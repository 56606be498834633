/*
 * Builds a TextStyle from a glyph font: textStyle picks the baked body and title sizes from the
 * clamped scale, and the unit, line height and title strip follow the sizes chosen, which the
 * measuring members then use.
 */
#include "lab/present/TextStyle.h"

#include "lab/present/Latin1.h"

#include <algorithm>
#include <cmath>

int TextStyle::whole(float atOne) const
{
    return static_cast<int>(std::lround(px(atOne)));
}

const glyphfont::Size& TextStyle::size(TextFace face) const
{
    // face.size indexes font->sizes unchecked, so font must be set and hold that size.
    return font->sizes[static_cast<std::size_t>(face.size)];
}

int TextStyle::width(TextFace face, const std::string& utf8) const
{
    return size(face).width(latin1(utf8));
}

float TextStyle::titleBaseline() const
{
    return static_cast<float>(strip - size(title).descent);
}

double windowScale(double width, double height)
{
    return std::min(width / 1024.0, height / 720.0);
}

TextStyle textStyle(const glyphfont::Font& font, double scale, double pixelRatio)
{
    // A scale of 0.5 at pixel ratio 2 becomes 0.75 x 2 = 1.5; a ratio below 1 counts as 1.
    scale = std::max(scale, TextStyle::minimumScale) * std::max(pixelRatio, 1.0);
    TextStyle s;
    s.font = &font;
    // With no sizes baked, the nominal pixel counts stand in; a 16 px body gives unit 1, line
    // lround(22.0) = 22, and a 12 px title gives strip 15.
    s.body.size = std::max(font.sizeAtMost(TextStyle::bodyPixels * scale), 0);
    s.title.size = std::max(font.sizeAtMost(TextStyle::titlePixels * scale), 0);
    const int body = font.sizes.empty() ? TextStyle::bodyPixels : font.sizes[static_cast<std::size_t>(s.body.size)].pixels;
    const int title = font.sizes.empty() ? TextStyle::titlePixels : font.sizes[static_cast<std::size_t>(s.title.size)].pixels;
    s.unit = static_cast<float>(body) / TextStyle::bodyPixels;
    // 22 px for 16 px text, 15 px for a 12 px title: the lab's measures at scale 1
    s.line = static_cast<int>(std::lround(1.375 * body));
    s.strip = static_cast<int>(std::lround(1.25 * title));
    return s;
}
