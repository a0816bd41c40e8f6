#include "KeptTexts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace {
constexpr int kKeptTexts = 4096;
// The width QPainter lays one line out in: as good as none.
constexpr qreal kOneLine = 0x01000000;
} // namespace

// A line laid out as QPainter lays it out to draw it, with what placing it takes.
struct KeptTexts::Laid {
    QTextLayout layout;
    qreal width = 0;   // its natural width
    qreal height = 0;  // its line's height, not rounded up
    qreal advance = 0; // its advance, as QPainter aligns it right or centred
};

KeptTexts::KeptTexts() = default;
KeptTexts::~KeptTexts() = default;

int KeptFonts::number(const QFont &font, bool *startedAgain) {
    *startedAgain = false;
    const qsizetype known = m_fonts.indexOf(font);
    if (known >= 0)
        return int(known);
    if (m_fonts.size() >= 8) {
        m_fonts.clear();
        *startedAgain = true;
    }
    m_fonts.append(font);
    return int(m_fonts.size()) - 1;
}

int KeptTexts::fontNumber(const QFont &font) {
    bool startedAgain = false;
    const int number = m_fonts.number(font, &startedAgain);
    if (startedAgain) {
        m_laid.clear();
        m_elided.clear();
    }
    return number;
}

const KeptTexts::Laid &KeptTexts::laid(int font, const QFont &qfont, Qt::LayoutDirection direction,
                                       const QString &text) {
    const std::pair<int, QString> key(font | int(direction) << 8, text);
    const auto known = m_laid.constFind(key);
    if (known != m_laid.constEnd())
        return **known;
    if (m_laid.size() >= kKeptTexts)
        m_laid.clear();
    auto laid = std::make_shared<Laid>();
    laid->layout.setText(text);
    laid->layout.setFont(qfont);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft); // aligned by placing the line, as QPainter does
    laid->layout.setTextOption(option);
    laid->layout.setCacheEnabled(true);
    laid->layout.beginLayout();
    QTextLine line = laid->layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(kOneLine);
        line.setPosition(QPointF(0, 0));
        laid->width = line.naturalTextWidth();
        laid->height = line.ascent() + line.descent();
    }
    laid->layout.endLayout();
    if (line.isValid())
        laid->advance = laid->layout.lineAt(0).horizontalAdvance();
    return **m_laid.insert(key, std::move(laid));
}

void KeptTexts::draw(QPainter &painter, const QRectF &r, int flags, const QString &text) {
    constexpr int kAlignments = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
    const QFont &font = painter.font();
    // What QPainter would change in the text or draw besides it, its other directions and flags.
    const bool plain = (flags & ~(kAlignments | Qt::TextSingleLine)) == 0 && !(flags & Qt::AlignJustify) &&
                       painter.layoutDirection() != Qt::RightToLeft && !font.underline() && !font.overline() &&
                       !font.strikeOut();
    // Texts QPainter would change first (line breaks, tabs, length variants), or lay out in ways
    // not repeated here (trailing spaces, right-to-left runs).
    bool plainText = !text.isEmpty() && !text.endsWith(u' ');
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c.unicode() == 0x9c ||
            c == QChar::ParagraphSeparator || c.direction() == QChar::DirR || c.direction() == QChar::DirAL) {
            plainText = false;
            break;
        }
    if (!plain || !plainText) {
        painter.drawText(r, flags, text);
        return;
    }
    const Laid &line = laid(fontNumber(font), font, painter.layoutDirection(), text);
    const Qt::Alignment align(flags);
    // Where QPainter puts the line in the rectangle: by its natural width and its line's height.
    qreal yoff = 0;
    if (align & Qt::AlignBottom)
        yoff = r.height() - line.height;
    else if (align & Qt::AlignVCenter)
        yoff = (r.height() - line.height) / 2;
    qreal xoff = 0;
    if (align & Qt::AlignRight)
        xoff = r.width() - line.width;
    else if (align & Qt::AlignHCenter)
        xoff = (r.width() - line.width) / 2;
    const bool clip = !r.contains(QRectF(r.x() + xoff, r.y() + yoff, line.width, line.height));
    if (clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    // The line itself is placed by its advance, as QPainter places it.
    if (align & Qt::AlignRight)
        xoff = r.width() - line.advance;
    else if (align & Qt::AlignHCenter)
        xoff = (r.width() - line.advance) / 2;
    else
        xoff = 0;
    line.layout.lineAt(0).draw(&painter, QPointF(r.x() + xoff, r.y() + yoff));
    if (clip)
        painter.restore();
}

QString KeptTexts::elided(const QFont &font, const QString &text, Qt::TextElideMode mode, int width) {
    const ElidedKey key{fontNumber(font), int(mode), width, text};
    const auto known = m_elided.constFind(key);
    if (known != m_elided.constEnd())
        return *known;
    if (m_elided.size() >= kKeptTexts)
        m_elided.clear();
    return *m_elided.insert(key, QFontMetrics(font).elidedText(text, mode, width));
}
