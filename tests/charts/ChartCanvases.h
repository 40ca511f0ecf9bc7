#pragma once
// The size the main window gives its chart canvases at a window size, in the language now
// loaded: the content area under the menu bar, laid out as the window lays it out after its
// captions.

#include "mainwindow/controls/Window1Controls.h"

#include <QMenuBar>
#include <QSize>
#include <QWidget>

namespace lanewise::testing {

inline QSize canvasIn(QSize window) {
    QMenuBar bar;
    bar.addMenu(QStringLiteral("File"));
    QWidget content;
    Window1Controls controls;
    controls.create(&content);
    controls.applyCaptions();
    const QSize area(window.width(), window.height() - bar.sizeHint().height());
    return layout::SizeObjects(area, controls.captionWidths()).LogGraph.size();
}

}  // namespace lanewise::testing
