#pragma once

#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

#include "KeptTexts.h"

#include <memory>

class QTextLayout;

// An item delegate that draws a cell of plain text (one line, with or without a picture beside it,
// no tick box) as the style's own item drawing does, pixel for pixel, without its cost. The style lays a cell's text
// out three times whenever the cell is painted: to size it, to see whether it must be cut short
// with "…", and to draw it; in a long grid that was most of a window's paint. Here each text is laid
// out once for its font, width and alignment and kept, so a cell painted again draws its glyphs
// from the kept layout; its size (for fitting the columns) is measured once for each text too.
//
// Background, alternating rows, selection and colours from the model's roles still come from the
// style, through the same option. Cells it does not draw so (a picture above or below, tick boxes, several lines,
// the focused or edited cell, an option a style other than Qt's own would draw) go to
// QStyledItemDelegate as before.
class CellTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    ~CellTextDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    struct Drawn;
    struct Key {
        QString text;
        int font; // in m_fonts
        int width;
        int flags; // alignment, direction and elision
        friend bool operator==(const Key &a, const Key &b) {
            return a.width == b.width && a.flags == b.flags && a.text == b.text && a.font == b.font;
        }
        friend size_t qHash(const Key &key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.font, key.width, key.flags);
        }
    };

    // The font's number among the fonts kept texts are in.
    int fontNumber(const QFont &font) const;
    const Drawn &drawnText(const QStyleOptionViewItem &cell, const QRect &textRect) const;
    // The text's own size as the style measures it for a cell, without the cell's margins.
    QSize textSize(const QString &text, const QFont &font) const;

    mutable KeptFonts m_fonts;
    mutable QHash<Key, std::shared_ptr<Drawn>> m_drawn;
    mutable QHash<std::pair<int, QString>, QSize> m_sizes;
    // What the style adds to a text's size for a cell's size, by font and picture size, for one
    // style.
    struct SizeKey {
        int font;
        QSize decoration; // empty: no picture
        friend bool operator==(const SizeKey &a, const SizeKey &b) {
            return a.font == b.font && a.decoration == b.decoration;
        }
        friend size_t qHash(const SizeKey &key, size_t seed = 0) {
            return qHashMulti(seed, key.font, key.decoration.width(), key.decoration.height());
        }
    };
    mutable const QStyle *m_sizeStyle = nullptr;
    mutable QHash<SizeKey, QSize> m_sizeExtras;
};
