#pragma once
// A chart description as short lines of text, so a table of cases can say what a chart is
// built from: each layer with its axis and data sets, and each axis title.

#include "platform/chartkit/XYChart.h"

#include <QStringList>

namespace lanewise::testing {

// "y", "y2", or an added axis as its side and offset: "L50", "R165".
inline QString axisName(const chartkit::XYChart& c, const chartkit::Axis* a) {
    if (a == &c.yAxis()) {
        return QStringLiteral("y");
    }
    if (a == &c.yAxis2()) {
        return QStringLiteral("y2");
    }
    return QStringLiteral("%1%2").arg(a->side() == chartkit::kLeft ? "L" : "R").arg(a->offset());
}

// One line per layer: kind, axis, then each data set's colour and name ("*" with a symbol).
inline QStringList describe(const chartkit::XYChart& c) {
    using namespace chartkit;
    QStringList out;
    for (const Layer& layer : c.layers()) {
        QString line = layer.kind() == LayerKind::Bar      ? QStringLiteral("bar ")
                       : layer.kind() == LayerKind::Spline ? QStringLiteral("spline ")
                                                           : QStringLiteral("line ");
        line += layer.useY2() ? QStringLiteral("y2")
                              : axisName(c, layer.yAxis() ? layer.yAxis() : &c.yAxis());
        for (const DataSet& ds : layer.dataSets()) {
            line += QStringLiteral(" %1 %2%3")
                        .arg(ds.colour, 6, 16, QLatin1Char('0'))
                        .arg(ds.name)
                        .arg(ds.symbol == kDiamondSymbol ? "*" : "");
        }
        out << line;
    }
    return out;
}

// "axis title" for every y axis that has a title: the chart's own, then the added ones.
inline QStringList titles(const chartkit::XYChart& c) {
    QStringList out;
    auto add = [&](const chartkit::Axis& a) {
        if (a.title()) {
            out << axisName(c, &a) + QLatin1Char(' ') + a.title()->text;
        }
    };
    add(c.yAxis());
    add(c.yAxis2());
    for (const chartkit::Axis& a : c.addedAxes()) {
        add(a);
    }
    return out;
}

// Every added axis by name, in the order added.
inline QStringList addedAxes(const chartkit::XYChart& c) {
    QStringList out;
    for (const chartkit::Axis& a : c.addedAxes()) {
        out << axisName(c, &a);
    }
    return out;
}

}  // namespace lanewise::testing
