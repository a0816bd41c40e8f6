#pragma once

#include <QList>

class QTextDocument;
class QTextFrame;
class QTextTable;

// Measures taken on a laid-out rich-text document, which the pages of a report are cut and joined
// by: where a table's columns fall and where a block's ink begins and ends.

// The last table right inside a frame; null when there is none.
QTextTable *LastTable(QTextFrame *frame);

// Hides the empty paragraphs the HTML reader puts around tables: they would open gaps between
// blocks that are rows of one table.
void FlattenEmptyParagraphs(QTextDocument &doc);

// Gives the table's columns these percentages of its width.
void ApplyColumnPercents(QTextTable *table, const QList<double> &percents);

// The width each column of a laid-out table takes, from one column's left edge to the next one's;
// empty when a column has no cell of its own to tell.
QList<double> ColumnShares(QTextDocument &doc, QTextTable *table);

// The percentages that give the table's columns the widths target (as ColumnShares tells them),
// found by laying the table out once; the table keeps its first try.
QList<double> PercentsGiving(QTextDocument &doc, QTextTable *table, const QList<double> &target);

// The blank above and below what a block draws, in layout pixels.
struct DrawnEdges {
    bool drawn = false; // false when it draws nothing at all
    double above = 0;
    double below = 0;
};

// The edges of what the laid-out document draws at this width.
DrawnEdges EdgesOf(QTextDocument *doc, double width);
