#include "KeptTexts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// The text drawn in the rectangle of an image, by QPainter or from kept layouts, the painter
// moved and scaled as given.
QImage drawn(const QString &text, const QRectF &rect, int flags, const QFont &font, const QTransform &transform,
             KeptTexts *kept) {
    QImage image(260, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(250, 250, 240));
    QPainter painter(&image);
    painter.setTransform(transform);
    painter.setFont(font);
    painter.setPen(QColor(20, 40, 120));
    if (kept)
        kept->draw(painter, rect, flags, text);
    else
        painter.drawText(rect, flags, text);
    return image;
}

} // namespace

class TestKeptTexts : public QObject {
    Q_OBJECT
private slots:
    void drawnAsQPainterDraws_data();
    void drawnAsQPainterDraws();
    void elidedAsFontMetricsElides();
};

void TestKeptTexts::drawnAsQPainterDraws_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QTransform>("transform");
    const QFont standard = QApplication::font();
    QFont bold = standard;
    bold.setBold(true);
    const QRectF cell(4.5, 10, 140, 20);
    const int line = Qt::TextSingleLine;
    const QTransform none;
    QTest::newRow("left, centred in height")
        << "Op 20 Mill 4.5 h" << cell << int(Qt::AlignLeft | Qt::AlignVCenter | line) << standard << none;
    QTest::newRow("right") << "1,234.50" << cell << int(Qt::AlignRight | Qt::AlignVCenter | line) << standard << none;
    QTest::newRow("centred") << "Week 12" << cell << int(Qt::AlignHCenter | Qt::AlignVCenter | line) << bold << none;
    QTest::newRow("bottom") << "Job No.: 17" << cell << int(Qt::AlignLeft | Qt::AlignBottom | line) << bold << none;
    QTest::newRow("wider than its rectangle, clipped")
        << "Inspect and deburr every edge before plating" << QRectF(10.25, 5, 60.5, 18)
        << int(Qt::AlignLeft | Qt::AlignVCenter | line) << standard << none;
    QTest::newRow("taller font than the rectangle")
        << "Weld" << QRectF(3, 3, 80, 8) << int(Qt::AlignHCenter | Qt::AlignVCenter | line) << bold << none;
    QTest::newRow("another script") << "\u0416\u0435\u043b\u0435\u0437\u043e" << cell
                                    << int(Qt::AlignLeft | Qt::AlignVCenter | line) << standard << none;
    QTest::newRow("moved by a fraction")
        << "Saw 2.00" << cell << int(Qt::AlignHCenter | Qt::AlignVCenter | line) << standard
        << QTransform::fromTranslate(0.37, 1.61);
    QTest::newRow("scaled, as a chart drawn to a page")
        << "Grind 1.25" << cell << int(Qt::AlignRight | Qt::AlignVCenter | line) << standard
        << QTransform::fromScale(0.73, 0.73);
    QTest::newRow("scaled, centred")
        << "Op 30 Lathe" << QRectF(2.5, 7.25, 97, 19) << int(Qt::AlignHCenter | Qt::AlignVCenter | line) << bold
        << QTransform::fromScale(1.37, 1.37);
    for (const qreal height : {17.0, 18.5, 21.0, 23.75})
        QTest::addRow("centred in a rectangle %g high", height)
            << "Hone bore" << QRectF(1.5, 3.3, 77, height) << int(Qt::AlignHCenter | Qt::AlignVCenter | line)
            << standard << QTransform::fromTranslate(0.5, 0.25);
    QTest::newRow("a line break, left to QPainter")
        << "two\nlines" << cell << int(Qt::AlignLeft | Qt::AlignVCenter | line) << standard << none;
}

// A kept text draws every pixel as QPainter draws the text, the first time and from what it kept.
void TestKeptTexts::drawnAsQPainterDraws() {
    QFETCH(QString, text);
    QFETCH(QRectF, rect);
    QFETCH(int, flags);
    QFETCH(QFont, font);
    QFETCH(QTransform, transform);
    const QImage byPainter = drawn(text, rect, flags, font, transform, nullptr);
    KeptTexts kept;
    for (int pass = 0; pass < 2; ++pass)
        QCOMPARE(drawn(text, rect, flags, font, transform, &kept), byPainter);
}

void TestKeptTexts::elidedAsFontMetricsElides() {
    KeptTexts kept;
    const QFont font = QApplication::font();
    const QString text = QStringLiteral("Surface grind both faces to print");
    for (const int width : {0, 30, 90, 2000})
        for (int pass = 0; pass < 2; ++pass)
            QCOMPARE(kept.elided(font, text, Qt::ElideRight, width),
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
}

QTEST_MAIN(TestKeptTexts)
#include "tst_kepttexts.moc"
