#pragma once

#include <QList>

class QTableView;

// Column widths of a list by shares of the width it shows, set again whenever the list is resized:
// a column with a share gets that part of the width; the one column without a share (0) takes what
// is left, and stretches with the list. A column still grows to show its caption and values
// (ColumnFit), so the shares are what a wide enough list gives. One share for each of the list's
// columns, hidden ones included (theirs is not used); call it once the hidden columns are hidden.
void ShareColumnWidths(QTableView *list, const QList<double> &shares);
