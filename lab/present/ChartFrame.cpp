/*
 * Lays out the time chart's body in two steps. legend() hands chart::arrangeLegend a list of
 * arrangements, the body's room and a text-width measure. plotBox() then fits the plot frame
 * around whatever legend was chosen, so it must be given that same layout.
 */
#include "lab/present/ChartFrame.h"

namespace chartframe {

TextFace faceOf(const TextStyle& style, int face)
{
    return face == 0 ? style.body : style.title;
}

chart::LegendLayout legend(const TextStyle& style, const std::vector<chart::LegendTitle>& titles, const PanelRect& body)
{
    using W = chart::LegendWording;
    using P = chart::LegendPlace;
    const auto large = static_cast<float>(style.line), small = static_cast<float>(style.strip);
    // Tried in order, most preferred first; the fields are face, text size, columns (0 for as many
    // as fit), wording and place.
    const std::vector<chart::LegendArrangement> arrangements = {
        {0, large, 2, W::full, P::above}, {0, large, 1, W::full, P::above}, {1, small, 3, W::full, P::above},
        {1, small, 2, W::full, P::above}, {1, small, 1, W::full, P::beside}, {1, small, 3, W::brief, P::above},
        {1, small, 2, W::brief, P::above}, {1, small, 1, W::brief, P::beside}, {1, small, 0, W::mark, P::above},
        {1, small, 1, W::mark, P::beside}, {1, small, 2, W::mark, P::beside},
    };
    chart::LegendRoom room;
    room.left = static_cast<float>(body.left);
    room.right = static_cast<float>(body.right());
    room.top = static_cast<float>(body.top);
    room.bottom = static_cast<float>(body.bottom());
    // What the plot must keep: its width when the legend sits beside it, and its height plus the
    // time labels when the legend sits above.
    room.plotWidth = style.px(plotLeastWidth);
    room.plotHeight = style.px(bottomMargin + plotLeast);
    room.swatch = style.px(28.0f);  // a sample of the line, long enough for its pattern, and the room after it
    room.gap = style.px(14.0f);
    room.inset = style.px(10.0f);
    room.padding = style.px(16.0f);
    return chart::arrangeLegend(titles, arrangements, room,
                                [&style](int face, const std::string& text) { return style.width(faceOf(style, face), text); });
}

PlotBox plotBox(const TextStyle& style, const chart::LegendLayout& legend, const PanelRect& body)
{
    // A hidden legend counts as neither beside nor above, so the plot takes the plain margins.
    const bool beside = legend.shown && legend.arrangement.place == chart::LegendPlace::beside;
    PlotBox p;
    p.left = static_cast<float>(body.left) + style.px(leftMargin);
    // Beside: the plot stops 14 units short of the legend's first column instead of at the right
    // margin.
    p.right = beside ? legend.columnX.front() - style.px(14.0f) : static_cast<float>(body.right()) - style.px(rightMargin);
    // Above: the plot starts where the legend's height ends, measured from the body's top.
    p.top = static_cast<float>(body.top) + (beside || !legend.shown ? style.px(topMargin) : legend.height());
    p.bottom = static_cast<float>(body.bottom()) - style.px(bottomMargin);
    return p;
}

}  // namespace chartframe
