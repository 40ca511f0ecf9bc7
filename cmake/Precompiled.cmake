# Headers parsed once for the program's two libraries rather than once per source file: much
# of a source's compile time here goes to Qt's and the standard library's headers (a file that
# includes only <QString> takes 1.6 s to parse). The test executables build none: g++ takes a
# precompiled header only where every macro is defined alike, which the executables' Qt
# modules make differ, so each would build its own, and making one takes longer than its few
# sources save with it.
#
# lanewise_precompile(target CORE|GUI)
#   CORE  Qt Core and the standard library, for what links only Qt Core and Network
#   GUI   CORE and the Gui and Widgets headers the windows use
# Nothing happens with LANEWISE_PCH off: the fuzz build keeps it off, so that a source or
# header that leans on what the precompiled header brought, rather than including it, still
# fails to build there.

set(lanewise_pch_core
  <algorithm> <array> <atomic> <cmath> <cstddef> <cstdint> <cstring> <deque> <functional>
  <limits> <map> <memory> <mutex> <optional> <string> <utility> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
  <QString> <QStringList> <QTimer> <QVariant>)
set(lanewise_pch_gui
  <QApplication> <QComboBox> <QFont> <QFontMetricsF> <QImage> <QLabel> <QPainter>
  <QPushButton> <QWidget>)

function(lanewise_precompile target kind)
  if(NOT LANEWISE_PCH)
    return()
  endif()
  set(headers ${lanewise_pch_core})
  if(kind STREQUAL "GUI")
    list(APPEND headers ${lanewise_pch_gui})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
