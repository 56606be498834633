/*
 * Maps the chart's quantity, scale and reference flag to three titles, longest first, and a y axis
 * name, all string literals. The logarithmic flag changes only the energy error's wording; the
 * angle and the angle error read the same on either scale.
 */
#include "lab/present/TimeChartWording.h"

#include "lab/present/ChartColumns.h"

namespace timechart {

Wording wordingOf(ChartQuantity quantity, bool logarithmic, bool reference)
{
    // The angle's titles write "20 s" into their text, so the build stops if the window changes.
    static_assert(chartcolumns::angleWindow == 20.0, "the angle's titles name its window");
    switch (quantity) {
    case ChartQuantity::angle:
        // Against the reference only the words for what is drawn in black change; the axis name
        // stays theta - pi.
        if (reference)
            return {{"Angle theta - pi from the lowest point, last 20 s, reference in black (key C: its error)",
                     "Angle from the lowest point, last 20 s, reference in black (C: error)",
                     "Angle, last 20 s (C: error)"},
                    "theta - pi (rad)"};
        return {{"Angle theta - pi from the lowest point, last 20 s, exact motion in black (key C: its error)",
                 "Angle from the lowest point, last 20 s, exact in black (C: error)",
                 "Angle, last 20 s (C: error)"},
                "theta - pi (rad)"};
    case ChartQuantity::angleError:
        // The angle error's axis names what it is measured against, the reference's angle or the
        // exact one.
        if (reference)
            return {{"Angle error |theta - theta ref|, logarithmic scale (key C: energy)",
                     "Angle error against the reference, log scale (C: energy)",
                     "Angle error, log scale (C: energy)"},
                    "|theta - theta ref| (rad)"};
        return {{"Angle error |theta - theta exact|, logarithmic scale (key C: energy)",
                 "Angle error against the exact motion, log scale (C: energy)",
                 "Angle error, log scale (C: energy)"},
                "|theta - theta exact| (rad)"};
    // The energy error falls through to the checks below, where the reference is tested before the
    // scale.
    case ChartQuantity::energyError: break;
    }
    // The logarithmic wordings name the absolute error |E - ...|, the linear ones the signed
    // error, and each key hint names the other scale.
    if (reference && logarithmic)
        return {{"Energy error |E - E ref| / E0, logarithmic scale (key y: linear, C: angle)",
                 "Energy error against the reference, log scale (y: linear, C: angle)",
                 "Energy error, log (y: linear, C: angle)"},
                "|E - E ref| / E0"};
    if (reference)
        return {{"Energy error (E - E ref) / E0, linear scale (key y: logarithmic, C: angle)",
                 "Energy error against the reference, linear (y: log, C: angle)",
                 "Energy error, linear (y: log, C: angle)"},
                "(E - E ref) / E0"};
    if (logarithmic)
        return {{"Energy error |E - E0| / E0, logarithmic scale (key y: linear, C: angle)",
                 "Energy error, logarithmic scale (key y: linear, C: angle)",
                 "Energy error, log (y: linear, C: angle)"},
                "|E - E0| / E0"};
    return {{"Energy error (E - E0) / E0, linear scale (key y: logarithmic, C: angle)",
             "Energy error, linear scale (key y: logarithmic, C: angle)",
             "Energy error, linear (y: log, C: angle)"},
            "(E - E0) / E0"};
}

}  // namespace timechart
