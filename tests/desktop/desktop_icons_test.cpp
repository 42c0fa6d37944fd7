// The desktop icons drawn at build time: every size of the hicolor theme at its size, on a
// transparent ground with the tile, the accent point on the middle line; the SVG well formed
// with the same picture's parts.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

const std::string kTheme = LUMETRA_ICON_THEME_DIR;
const std::string kName = LUMETRA_APP_ID;

// The launcher's accent, which the point of the icon is filled with.
const QColor kAccent(163, 164, 252);

int Distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

TEST(DesktopIcons, EverySizeIsDrawnAtItsSize) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        QImage icon(QString::fromStdString(kTheme + "/" + folder + "/apps/" + kName + ".png"));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel());
        // The tile's rounded corner leaves the desktop's ground showing.
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
        // The tile itself is opaque and dark; the accent ring of the point sits on the middle
        // line, right of centre.
        const QColor ground = icon.pixelColor(size / 2, size * 4 / 10);
        EXPECT_EQ(ground.alpha(), 255);
        EXPECT_LT(ground.lightness(), 100);
        int nearest = 3 * 255;
        for (int y = size * 45 / 100; y <= size * 55 / 100; ++y)
            for (int x = size * 60 / 100; x <= size * 80 / 100; ++x)
                nearest = std::min(nearest, Distance(icon.pixelColor(x, y), kAccent));
        EXPECT_LT(nearest, 60);
    }
}

TEST(DesktopIcons, ScalableIconIsWellFormedSvg) {
    QFile file(QString::fromStdString(kTheme + "/scalable/apps/" + kName + ".svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int rects = 0, circles = 0;
    QString viewBox;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"svg") viewBox = xml.attributes().value("viewBox").toString();
        if (xml.name() == u"rect") ++rects;
        if (xml.name() == u"circle") ++circles;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(viewBox, "0 0 256 256");
    EXPECT_EQ(rects, 4);    // the tile and three lines
    EXPECT_EQ(circles, 3);  // the point with its halo and core
}

}  // namespace
