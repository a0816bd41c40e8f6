#include "CellTextDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

#include <climits>

// A text as drawn in cells of one width: its layout at that width (the text cut short with "…"
// when it is wider), and the height the style centres.
struct CellTextDelegate::Drawn {
    QTextLayout layout;
    int height = 0;
};

namespace {

// The most texts kept; a grid shows a few hundred cells at a time.
constexpr int kKeptTexts = 4096;

// The width the style lays a text out in to measure it: as good as none.
constexpr int kUnbounded = INT_MAX / 256;

// Whether the cell is one this delegate draws: text on one line, with or without a picture beside
// it (a list's or a tree's rows), drawn by one of Qt's own styles, whose item drawing is what it
// repeats. Anything else goes to the style.
bool plainTextCell(const QStyleOptionViewItem &cell, const QStyle *style, bool toDraw = true) {
    constexpr auto others = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator;
    if (!(cell.features & QStyleOptionViewItem::HasDisplay) || (cell.features & others))
        return false;
    // The focused cell's frame is drawn over its text; the edited cell's box around it.
    if (toDraw && (cell.state & (QStyle::State_HasFocus | QStyle::State_Editing)))
        return false;
    // A picture above or below its text lays the two out otherwise.
    if ((cell.features & QStyleOptionViewItem::HasDecoration) &&
        (cell.decorationPosition == QStyleOptionViewItem::Top ||
         cell.decorationPosition == QStyleOptionViewItem::Bottom))
        return false;
    if (cell.text.contains(QChar::LineSeparator) || cell.text.contains(u'\n'))
        return false;
    // A style sheet, a proxy or a platform's own style may draw items its own way.
    const char *name = style->metaObject()->className();
    return qstrcmp(name, "QFusionStyle") == 0 || qstrcmp(name, "QWindowsStyle") == 0;
}

bool hasPicture(const QStyleOptionViewItem &cell) {
    return (cell.features & QStyleOptionViewItem::HasDecoration) && cell.decorationSize.width() > 0 &&
           cell.decorationSize.height() > 0;
}

QTextOption drawnOption(const QStyleOptionViewItem &cell) {
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(cell.direction);
    option.setAlignment(QStyle::visualAlignment(cell.direction, cell.displayAlignment));
    return option;
}

void layOut(QTextLayout &layout, int width) {
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
}

} // namespace

CellTextDelegate::~CellTextDelegate() = default;

int CellTextDelegate::fontNumber(const QFont &font) const {
    bool startedAgain = false;
    const int number = m_fonts.number(font, &startedAgain);
    if (startedAgain) {
        m_drawn.clear();
        m_sizes.clear();
        m_sizeExtras.clear();
    }
    return number;
}

const CellTextDelegate::Drawn &CellTextDelegate::drawnText(const QStyleOptionViewItem &cell,
                                                           const QRect &textRect) const {
    const QTextOption option = drawnOption(cell);
    const Key key{cell.text, fontNumber(cell.font), textRect.width(),
                  int(option.alignment()) | int(cell.direction) << 16 | int(cell.textElideMode) << 20};
    const auto known = m_drawn.constFind(key);
    if (known != m_drawn.constEnd())
        return **known;
    if (m_drawn.size() >= kKeptTexts)
        m_drawn.clear();
    auto drawn = std::make_shared<Drawn>();
    drawn->layout.setText(cell.text);
    drawn->layout.setFont(cell.font);
    drawn->layout.setTextOption(option);
    layOut(drawn->layout, textRect.width());
    drawn->height = qRound(drawn->layout.boundingRect().height());
    // Wider than the cell: cut short as the style cuts it, and laid out again as that.
    const QTextLine line = drawn->layout.lineAt(0);
    if (line.isValid() && line.naturalTextWidth() > textRect.width()) {
        drawn->layout.setText(QFontMetrics(cell.font).elidedText(cell.text, cell.textElideMode, textRect.width()));
        layOut(drawn->layout, textRect.width());
    }
    return **m_drawn.insert(key, std::move(drawn));
}

void CellTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    if (!plainTextCell(cell, style) || (cell.text.isEmpty() && !hasPicture(cell))) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        return;
    }
    // What the style's item drawing does for such a cell, less its measuring: the background and
    // selection, the picture in its place beside the text, then the text as the style would have
    // drawn it, in its place less the focus frame's margin, centred in height on the text's own,
    // in the colour the style takes.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    QRect display = cell.rect;
    QRect decoration;
    // A cell given an empty picture has none beside its text, as the style lays it out.
    if (hasPicture(cell)) {
        const int width = cell.decorationSize.width() + 2 * margin;
        const bool pictureFirst = (cell.decorationPosition == QStyleOptionViewItem::Left) ==
                                  (cell.direction == Qt::LeftToRight);
        decoration = QRect(pictureFirst ? cell.rect.x() : cell.rect.right() + 1 - width, cell.rect.y(), width,
                           cell.rect.height());
        display = QRect(pictureFirst ? decoration.right() + 1 : cell.rect.x(), cell.rect.y(),
                        cell.rect.width() - width, cell.rect.height());
    }
    // Unless the selection takes the whole cell (as in a table), the text's place is its own size.
    QRect textPlace = display;
    if (!cell.showDecorationSelected && !cell.text.isEmpty()) {
        const QSize text = textSize(cell.text, cell.font) + QSize(2 * margin, 0);
        textPlace = QStyle::alignedRect(cell.direction, cell.displayAlignment, text.boundedTo(display.size()), display);
    }
    painter->save();
    painter->setClipRect(cell.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    if (decoration.isValid()) {
        QIcon::Mode mode = QIcon::Normal;
        if (!(cell.state & QStyle::State_Enabled))
            mode = QIcon::Disabled;
        else if (cell.state & QStyle::State_Selected)
            mode = QIcon::Selected;
        const QIcon::State state = cell.state & QStyle::State_Open ? QIcon::On : QIcon::Off;
        const QRect picture = QStyle::alignedRect(cell.direction, cell.decorationAlignment, cell.decorationSize, decoration);
        cell.icon.paint(painter, picture, cell.decorationAlignment, mode, state);
    }
    if (!cell.text.isEmpty()) {
        const QRect textRect = textPlace.adjusted(margin, 0, -margin, 0);
        const Drawn &drawn = drawnText(cell, textRect);
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment,
                                                 QSize(textRect.width(), drawn.height), textRect);
        QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                     : QPalette::Text));
        const QPointF at(textRect.x(), placed.top());
        for (int i = 0; i < drawn.layout.lineCount(); ++i)
            drawn.layout.lineAt(i).draw(painter, at);
    }
    painter->restore();
}

QSize CellTextDelegate::textSize(const QString &text, const QFont &font) const {
    const std::pair<int, QString> key(fontNumber(font), text);
    const auto known = m_sizes.constFind(key);
    if (known != m_sizes.constEnd())
        return *known;
    if (m_sizes.size() >= kKeptTexts)
        m_sizes.clear();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal height = 0;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kUnbounded);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    const QSize size(qCeil(width), qCeil(height));
    m_sizes.insert(key, size);
    return size;
}

QSize CellTextDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const QVariant given = index.data(Qt::SizeHintRole);
    if (given.isValid())
        return given.toSize();
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    if (!plainTextCell(cell, style, false) || cell.text.isEmpty())
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), widget);
    const QSize text = textSize(cell.text, cell.font);
    // What the style adds to the text (its margins, the picture beside it, its own spacing) is the
    // same for every one-line text of a font and picture size: learnt once from the style's own
    // measure of a cell.
    const SizeKey key{fontNumber(cell.font),
                      hasPicture(cell) ? cell.decorationSize : QSize()};
    if (m_sizeStyle != style) {
        m_sizeStyle = style;
        m_sizeExtras.clear();
    }
    auto extra = m_sizeExtras.constFind(key);
    if (extra == m_sizeExtras.constEnd())
        extra = m_sizeExtras.insert(key, style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), widget) - text);
    return text + *extra;
}
