/*
 * Keeps one map of cursors by number for the whole program and builds the GOOD pointer from a
 * picture or by painting. Building does not register: the caller hands the result to
 * RegisterScreenCursor before ScreenCursor can find it. A later registration replaces the earlier
 * one.
 */
#include "engine/cursors.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <filesystem>
#include <map>

#include "app/settings/settings.h"
#include "platform/paths.h"

namespace lumetra {

namespace {
std::map<int, QCursor>& Cursors() {
    static std::map<int, QCursor> cursors;
    return cursors;
}
}  // namespace

void RegisterScreenCursor(int number, const QCursor& cursor) {
    Cursors()[number] = cursor;
}

QCursor ScreenCursor(int number) {
    const auto it = Cursors().find(number);
    // find, not operator[], so asking for an unknown number adds no entry.
    return it != Cursors().end() ? it->second : QCursor(Qt::ArrowCursor);
}

QCursor MakeGoodCursor() {
    const std::filesystem::path file = paths::Resolve(StartFolder / "images" / "GOOD.bmp");
    QImage img;
    if (std::filesystem::exists(file) && img.load(QString::fromStdString(file.string()))) {
        QPixmap pm = QPixmap::fromImage(img);
        // Only exact white turns transparent; near-white pixels stay visible.
        pm.setMask(pm.createMaskFromColor(Qt::white));
        return QCursor(pm, 0, 0);
    }
    QPixmap pm(48, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 210, 40));
    p.setPen(QPen(QColor(120, 70, 0), 2));
    p.drawRoundedRect(QRectF(2, 8, 44, 20), 8, 8);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(140, 20, 20));
    p.drawText(QRectF(2, 8, 44, 20), Qt::AlignCenter, QStringLiteral("GOOD"));
    // The arrow's tip is at (0, 0), the hot spot given below.
    QPolygonF arrow({QPointF(0, 0), QPointF(10, 4), QPointF(4, 10)});
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawPolygon(arrow);
    // Painting must end before the pixmap is used for the cursor.
    p.end();
    return QCursor(pm, 0, 0);
}

}  // namespace lumetra
