#pragma once
// The geometry of the training window on its monitor: the window covers the monitor, the control
// panel sits at the right edge 13 pixels from the top, the screen panel fills the rest with a
// margin of 24 on the left and 18 above and below, and the drawing area is the screen panel less
// its bevel (3 pixels on each side).

#include <QRect>
#include <QSize>
#include <cstdint>

namespace lumetra {

struct MainWindowGeometry {
    QRect window;      // in global coordinates: the monitor's whole rectangle
    QRect controlPane; // in window coordinates
    QRect screen;      // pnlScreen, in window coordinates
    QSize drawing;     // ScreenWidth x ScreenHeight
    QPoint cornerLT, cornerLB, cornerRB;  // top-left of each corner picture
};

// monitor: the monitor's rectangle; panel: the control panel's size; corner: the size of a corner
// picture. A monitor too small for the panel gives an empty (not negative) screen.
MainWindowGeometry ComputeMainWindowGeometry(const QRect& monitor, const QSize& panel,
                                             const QSize& corner);

}  // namespace lumetra
