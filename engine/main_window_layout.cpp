/*
 * Computes where the parts of the training window go and moves nothing itself; LayoutMainWindow
 * applies the result.
 */
#include "engine/main_window_layout.h"

#include <algorithm>

namespace lumetra {

MainWindowGeometry ComputeMainWindowGeometry(const QRect& monitor, const QSize& panel,
                                             const QSize& corner) {
    MainWindowGeometry g;
    g.window = monitor;
    const int w = monitor.width();
    const int h = monitor.height();
    g.controlPane = QRect(w - panel.width(), 13, panel.width(), panel.height());
    // A monitor of 1024 by 768 and a panel 232 wide give a screen of 768 by 732 and a drawing area
    // of 762 by 726.
    const int screenW = std::max(0, w - panel.width() - 24);
    const int screenH = std::max(0, h - 36);
    g.screen = QRect(24, 18, screenW, screenH);
    g.drawing = QSize(std::max(0, screenW - 6), std::max(0, screenH - 6));
    g.cornerLT = QPoint(0, 0);
    g.cornerLB = QPoint(0, h - corner.height());
    g.cornerRB = QPoint(w - corner.width(), h - corner.height());
    return g;
}

}  // namespace lumetra
