#pragma once

#include "JobRules.h"
#include "Money.h"
#include "OperationLineRules.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the job window's two grids that need no window: what each column is, the most a
// typed cell takes, a line's total and the rows the pickers' choices make.

// The columns of the operations grid.
enum JobOperColumn {
    OperSeqCol,
    OperDescCol,
    OperNoteCol,
    OperKindCol,
    OperStatusCol,
    OperTimeCol,
    OperUnitCol,
    OperEstimatedCol,
    OperRateCol
};
// The columns of the fixed-cost grid (column 0 numbers the lines).
enum JobMiscColumn { MiscNumberCol, MiscDescCol, MiscUnitCol, MiscPriceCol, MiscQtyCol, MiscTotalCol };

// What kind of operation cell a column holds, for OperationCellEditable: the hours or contractor
// amount, the operation's own rate, the estimate; every other column is filled in.
OperationCell OperColumnCell(int column);

// The most a typed operation cell takes: hours of an in-house row, an amount of a contractor row.
Money OperCellMaximum(bool inhouse);
// The most a line's typed unit price takes.
Money MiscPriceMaximum();

// New fixed-cost lines from the picker's choice: no quantity, no total yet.
QList<JobMiscRow> NewMiscLines(const QList<qint64> &itemNos, const QStringList &descriptions,
                               const QStringList &units, const QList<Money> &unitPrices);
// The item numbers of the lines held, as text, for the picker to leave out.
QStringList MiscItemNumbers(const QList<JobMiscRow> &rows);
// The operation numbers held, as text, for the picker to leave out.
QStringList OperNumbers(const QList<JobOperRow> &rows);

// The refusal to remove an operation that has time records.
QString OperHasTimeRecordsMessage();

// The catalogue note of an operation, empty when it has none.
QString CatalogueOperNote(const QSqlDatabase &db, qint64 operNo);
