#pragma once
// The gaps between a chart's texts as the chart tests and the fuzz target check them: two
// titles' glyphs a space of the larger font apart and a title's a space inside the chart's
// edge (of the titles that found room), two labels side by side on a horizontal axis a space
// of their font apart, any other two texts' glyphs a pixel apart. The same text at the same
// place (two axes at one place, a zone named for every set) counts once.

#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartTexts.h"

#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lanewise::testing {

// What keeps two texts apart that are not both titles: a pixel of background.
inline constexpr double kTextsApartPixels = 1;
// Measured gaps are fractional: a hundredth of a pixel is rounding.
inline constexpr double kGapRounding = 0.01;

// The distance between two rectangles: 0 where they meet or overlap.
inline double apart(const QRectF& a, const QRectF& b) {
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

// A space of a text's font.
inline double spaceOf(const chartkit::PlacedText& t) {
    return chartkit::textAdvance(t.font, QStringLiteral(" "));
}

// A text as a message shows it: its lines joined by a slash.
inline std::string oneLine(const chartkit::PlacedText& t) {
    return QString(t.text).replace(QLatin1Char('\n'), QLatin1Char('/')).toStdString();
}

struct DrawnText {
    const chartkit::PlacedText* text;
    bool title;
    int axis = -1;  // a tick label's axis, by its place in the layout
};

// Every text the chart draws, each once: the tick labels, the marks' names and the titles.
inline std::vector<DrawnText> drawnTexts(const chartkit::ChartTexts& texts) {
    std::vector<DrawnText> drawn;
    const auto add = [&](const chartkit::PlacedText& t, bool title, int axis = -1) {
        if (t.text.isEmpty() || !t.colour.visible() ||
            std::any_of(drawn.begin(), drawn.end(), [&](const DrawnText& d) {
                return d.text->text == t.text && d.text->box == t.box;
            })) {
            return;
        }
        drawn.push_back({&t, title, axis});
    };
    for (std::size_t k = 0; k < texts.labels.size(); ++k) {
        for (const chartkit::PlacedText& t : texts.labels[k]) {
            add(t, false, int(k));
        }
    }
    for (const auto* marks : {&texts.marksBehind, &texts.marksOnTop}) {
        for (const std::optional<chartkit::PlacedText>& t : *marks) {
            if (t) {
                add(*t, false);
            }
        }
    }
    for (const chartkit::PlacedText& t : texts.titles) {
        add(t, true);
    }
    return drawn;
}

// A text closer than its gap to another one, or (without the other) to the chart's edge.
struct TooClose {
    const chartkit::PlacedText* text;
    const chartkit::PlacedText* other;
    double apart;
    double gap;

    // Appended piece by piece: a text put in front of a temporary string ("a" + b()) makes
    // GCC 12 at -O3 warn of overlapping copies inside std::string (a false -Wrestrict).
    std::string describe() const {
        std::string out = "\"";
        out += oneLine(*text);
        out += "\" and ";
        if (other) {
            out += '"';
            out += oneLine(*other);
            out += '"';
        } else {
            out += "the edge";
        }
        out += " are ";
        out += std::to_string(apart);
        out += " px apart, less than ";
        out += std::to_string(gap);
        return out;
    }
};

// The texts that stand closer than their gaps. A title that fits in no room is drawn as
// whole as it can be and is left out of the count.
inline std::vector<TooClose> textsTooClose(const chartkit::ChartLayout& l,
                                           const chartkit::ChartTexts& texts) {
    std::vector<DrawnText> drawn = drawnTexts(texts);
    drawn.erase(std::remove_if(drawn.begin(), drawn.end(),
                               [](const DrawnText& d) { return d.title && !d.text->fits; }),
                drawn.end());
    std::vector<TooClose> close;
    const QRectF chart(l.chart);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const chartkit::PlacedText& a = *drawn[i].text;
        const QRectF ink = chartkit::inkOf(a);
        if (drawn[i].title) {
            const double edge = std::min({ink.left() - chart.left(), chart.right() - ink.right(),
                                          ink.top() - chart.top(), chart.bottom() - ink.bottom()});
            if (edge < spaceOf(a) - kGapRounding) {
                close.push_back({&a, nullptr, edge, spaceOf(a)});
            }
        }
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const chartkit::PlacedText& b = *drawn[j].text;
            const double d = apart(ink, chartkit::inkOf(b));
            const bool sideBySide = drawn[i].axis >= 0 && drawn[i].axis == drawn[j].axis &&
                                    !l.axes[std::size_t(drawn[i].axis)].vertical;
            const double gap = (drawn[i].title && drawn[j].title) || sideBySide
                                   ? std::max(spaceOf(a), spaceOf(b))
                                   : kTextsApartPixels;
            if (d < gap - kGapRounding) {
                close.push_back({&a, &b, d, gap});
            }
        }
    }
    return close;
}

// The names across the plot (a zone's, at its band's middle) whose glyphs run past the plot's
// top or foot, where the plot is high enough to hold them: beyond it a name stands on the
// chart's background in a colour chosen for its band.
inline std::vector<const chartkit::PlacedText*> namesPastThePlot(
    const chartkit::ChartLayout& l, const chartkit::ChartTexts& texts) {
    std::vector<const chartkit::PlacedText*> past;
    const QRectF plot(l.plot);
    const auto look = [&](const std::vector<chartkit::MarkLayout>& marks,
                          const std::vector<std::optional<chartkit::PlacedText>>& names) {
        for (std::size_t i = 0; i < marks.size() && i < names.size(); ++i) {
            if (marks[i].vertical || !names[i] || names[i]->turned) {
                continue;
            }
            const QRectF ink = chartkit::inkOf(*names[i]);
            if (ink.height() <= plot.height() && (ink.top() < plot.top() - kGapRounding ||
                                                  ink.bottom() > plot.bottom() + kGapRounding)) {
                past.push_back(&*names[i]);
            }
        }
    };
    look(l.marksBehind, texts.marksBehind);
    look(l.marksOnTop, texts.marksOnTop);
    return past;
}

}  // namespace lanewise::testing
