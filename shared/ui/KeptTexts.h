#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

class QPainter;
class QRectF;
class QTextLayout;

// The fonts texts are kept in, each by a number: a font's own key costs more to make than drawing a
// text from its kept layout. A widget draws in a font or two; past a few, the numbering starts again
// and with it what was kept by them (number() says so).
class KeptFonts {
public:
    int number(const QFont &font, bool *startedAgain);

private:
    QList<QFont> m_fonts;
};

// Lines of text a widget draws at every paint (a chart's bar texts, its list's cells), drawn as
// QPainter::drawText(rect, flags, text) draws one line, pixel for pixel, from layouts kept between
// paints. QPainter lays a text out anew each time it draws it, which for a chart of a hundred texts
// was more than the rest of its paint; here a text is laid out once for its font and kept, and so is
// its cut-short form for a width. Keeps a few thousand texts, then starts again.
class KeptTexts {
public:
    KeptTexts();
    ~KeptTexts();
    KeptTexts(const KeptTexts &) = delete;
    KeptTexts &operator=(const KeptTexts &) = delete;

    // As painter.drawText(rect, flags, text) in the painter's font and pen. Flags beyond an
    // alignment and Qt::TextSingleLine, and texts on several lines, are left to QPainter.
    void draw(QPainter &painter, const QRectF &rect, int flags, const QString &text);
    // As QFontMetrics(font).elidedText(text, mode, width).
    QString elided(const QFont &font, const QString &text, Qt::TextElideMode mode, int width);

private:
    struct Laid;
    int fontNumber(const QFont &font);
    const Laid &laid(int font, const QFont &qfont, Qt::LayoutDirection direction, const QString &text);

    KeptFonts m_fonts;
    QHash<std::pair<int, QString>, std::shared_ptr<Laid>> m_laid; // by font and direction, and text
    struct ElidedKey {
        int font;
        int mode;
        int width;
        QString text;
        friend bool operator==(const ElidedKey &a, const ElidedKey &b) {
            return a.font == b.font && a.mode == b.mode && a.width == b.width && a.text == b.text;
        }
        friend size_t qHash(const ElidedKey &key, size_t seed = 0) {
            return qHashMulti(seed, key.font, key.mode, key.width, key.text);
        }
    };
    QHash<ElidedKey, QString> m_elided;
};
