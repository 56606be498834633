#pragma once
#include "lab/present/GlyphFont.h"

#include <string>

// How large the lab's panels draw their text in a window, without GL:
//
//   scale = max(min(width / 1024, height / 720) x textSize, minimumScale) x pixelRatio
//
// with the window measured in pixels of layout (its pixels over pixelRatio, see
// platform::pixelRatio): a page drawn at two pixels per pixel of layout draws its text with twice
// the pixels, the same size to the eye as at one.
// 1 in the lab's first window of 1024 x 720 and 1.5 on a 1920 x 1080 screen, so the text keeps
// its size against the window; the text size the user sets multiplies it. Below minimumScale the
// body text would be under 12 px, which no longer reads, so a smaller window gets no smaller text.
// The body text is drawn at the baked size at or below bodyPixels x scale, the title strips' at
// or below titlePixels x scale; every measure tied to the text (line height, title strip, margins,
// swatches, the legend's rows) follows the body size drawn, so text and room grow together.
struct TextFace {
    int size = 0;  // one of the glyph font's sizes, by its index
};

struct TextStyle {
    static constexpr int bodyPixels = 16;   // at scale 1
    static constexpr int titlePixels = 12;
    static constexpr double minimumScale = 0.75;

    const glyphfont::Font* font = nullptr;
    TextFace body, title;
    float unit = 1.0f;  // the body's pixels drawn over bodyPixels: what a measure at scale 1 is multiplied by
    int line = 22;      // baseline to baseline of body text
    int strip = 15;     // a panel's title strip, its title's line

    // A length given for scale 1, at this style's size.
    float px(float atOne) const { return atOne * unit; }
    // The same in whole pixels, for rectangles.
    int whole(float atOne) const;
    // Pixels from the first pen position to the last of the UTF-8 text in the face.
    int width(TextFace face, const std::string& utf8) const;
    const glyphfont::Size& size(TextFace face) const;
    // Where a title's baseline lies below the top of its strip.
    float titleBaseline() const;
};

// min(width / 1024, height / 720): the window against the lab's first one.
double windowScale(double width, double height);
// The style at that scale (already multiplied by the text size), at least minimumScale, drawn at
// pixelRatio pixels per pixel of layout.
TextStyle textStyle(const glyphfont::Font& font, double scale, double pixelRatio = 1.0);
