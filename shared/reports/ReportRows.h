#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTextOption>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;
class QTextFrame;
class QTextLayout;
class QTextTable;

// The first table right inside a frame (the document's root frame, a table's cells), in
// the document's order; null when there is none.
QTextTable *FirstTable(QTextFrame *frame);

// Rows of a long list are mostly a table row of plain text cells. Laying each of them out
// and drawing it as a rich-text document costs a millisecond or more a row, nearly all of
// it spent on the table machinery. Such rows are drawn here from plain text layouts
// instead, with the geometry learnt once from a row the rich-text engine laid out: where
// each cell's text stands, its font and alignment, and where the borders run. A table
// whose first row does not come out exactly as the rich-text engine lays it out, or a row
// that is not plain text in the same cells, is left to the rich-text engine.
class PlainTableRows {
public:
    struct Cell {
        QString tag;  // the cell's opening tag as written, attributes and all
        QString text; // its text, entities read and blanks folded; line breaks as U+2028
    };
    struct Cells {
        QString row; // the row's opening tag as written
        QList<Cell> cells;
    };
    // The cells of a row piece that is one <tr> (in a <thead> or <tbody>, or not) of
    // <td>/<th> cells holding only text; nullopt for anything else.
    static std::optional<Cells> parseRow(const QString &piece);

    // A row of the same cells, each holding a short text: what the geometry is learnt on,
    // since an empty cell says nothing of its font and alignment.
    static QString sampleRow(const Cells &row);

    // What a sample row laid out as rich text says about the rows of its table; nullopt
    // when the rows are to be left to the rich-text engine. `row` is the laid-out sample,
    // `tables` how deep the table lies in it (1 for a table right inside the page).
    static std::optional<PlainTableRows> learn(QTextDocument &row, int tables, const Cells &cells);

    // Whether a row is made as the one the geometry was learnt on: the same tags, in order.
    bool fits(const Cells &row) const;

    struct Row {
        // The text of all its cells, in place, a run for each font: drawn in as few calls
        // as there are fonts, which is what makes a long PDF quick to write.
        QList<QGlyphRun> text;
        double height = 0; // of the whole block, as the rich-text engine would make it
        // Text that carries the row's background (<tr bgcolor>), line by line in the order the
        // rich-text engine draws it: each line's background goes over what the line above let
        // hang down into it (the foot of a slash), so it is drawn here the same way.
        QList<std::pair<QRectF, QList<QGlyphRun>>> backedLines;
    };
    Row layOut(const Cells &row, QPaintDevice *device) const;
    // Draws the row with its top at (0, 0).
    void draw(QPainter &painter, const Row &row) const;

private:
    // Each cell's text laid out in its column (from firstColumn on), from the top of the text.
    std::vector<std::unique_ptr<QTextLayout>> layOutCells(const QList<Cell> &cells, QPaintDevice *device,
                                                          int firstColumn = 0) const;
    struct LaidOutCell {
        QList<QGlyphRun> text; // from the cell's text top left
        double height = 0;
    };
    const LaidOutCell &cell(int column, const QString &text, QPaintDevice *device) const;
    static double textHeight(const std::vector<std::unique_ptr<QTextLayout>> &cells);

    struct Column {
        QString tag;
        double left = 0;
        double width = 0;
        QFont font;
        Qt::Alignment alignment;
    };

    // Enough for every cell of a list of five thousand rows of a dozen columns (some 25 MB at
    // most): a PDF or a print lays every page out to count them and then draws them, laying
    // each row out again, and its cells are then all found here.
    static constexpr int kKeptCells = 64000;
    mutable QHash<QString, LaidOutCell> m_cells;
    QString m_row;
    QColor m_background;           // invalid when the row has none
    bool m_textBackground = false; // its text carries that background too
    QList<Column> m_columns;
    QTextOption m_option;
    double m_textTop = 0;
    double m_height = 0;     // of the first row
    double m_textHeight = 0; // of its tallest cell
    // The borders, as drawn on the first row: lines across at these heights, lines down at
    // these places; the bottom line moves down as a taller row grows.
    struct Line {
        double at = 0; // its middle
        double width = 0;
        QColor colour;
    };
    QList<Line> m_across;
    QList<Line> m_down;
};
