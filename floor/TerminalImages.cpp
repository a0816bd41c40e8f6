#include "TerminalImages.h"

#include "JobOperations.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Barcode {

namespace {

constexpr int kSize = 16;

QPixmap light(const QColor &colour) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shine(QPointF(6, 6), 8);
    shine.setColorAt(0, colour.lighter(170));
    shine.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(shine);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pixmap;
}

QPixmap padlock() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4, 1.5, 8, 9), 0, 180 * 16);
    p.drawLine(QPointF(4, 6), QPointF(4, 8));
    p.drawLine(QPointF(12, 6), QPointF(12, 8));
    p.setPen(QPen(QColor(140, 100, 0), 1));
    p.setBrush(QColor(225, 180, 40));
    p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.5, 1.5);
    p.setPen(QPen(QColor(90, 60, 0), 1.5));
    p.drawLine(QPointF(8, 10), QPointF(8, 12.5));
    return pixmap;
}

QPixmap disabled() {
    QPixmap pixmap = light(QColor(160, 160, 160));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.drawLine(QPointF(4, 12), QPointF(12, 4));
    return pixmap;
}

QPixmap flag() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawLine(QPointF(2.5, 1), QPointF(2.5, 15));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(QRect(3 + col * 3, 2 + row * 3, 3, 3), (row + col) % 2 ? Qt::white : Qt::black);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(3, 2, 12, 9));
    return pixmap;
}

QPixmap box() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 70, 30), 1));
    p.setBrush(QColor(205, 150, 85));
    p.drawRect(QRectF(2.5, 5.5, 11, 9));
    QPainterPath lid;
    lid.moveTo(2.5, 5.5);
    lid.lineTo(5.5, 2.5);
    lid.lineTo(15, 2.5);
    lid.lineTo(13.5, 5.5);
    lid.closeSubpath();
    p.setBrush(QColor(225, 180, 120));
    p.drawPath(lid);
    p.drawLine(QPointF(8, 5.5), QPointF(8, 14.5));
    return pixmap;
}

QPixmap draw(const QString &key) {
    if (key == kImageGreenlight)
        return light(QColor(20, 170, 40));
    if (key == kImageRedlight)
        return light(QColor(210, 30, 30));
    if (key == kImageLocked)
        return padlock();
    if (key == kImageDisabled)
        return disabled();
    if (key == kImageFinish)
        return flag();
    if (key == kImageBox)
        return box();
    return {};
}

} // namespace

QIcon TerminalImage(const QString &key) {
    static QHash<QString, QIcon> images;
    auto found = images.constFind(key);
    if (found != images.constEnd())
        return *found;
    const QPixmap pixmap = draw(key);
    const QIcon icon = pixmap.isNull() ? QIcon() : QIcon(pixmap);
    images.insert(key, icon);
    return icon;
}

} // namespace Barcode
