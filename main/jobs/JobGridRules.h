#pragma once

#include "JobRules.h"
#include "OperationLines.h"
#include "Money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the job window's two grids that need no window: where inserted rows go, which cells
// may be typed into, what a typed cell means and the texts the grids' buttons show.

// The grid row (0-based) at which new rows go in a list of `count` rows whose current row is
// `current` (-1: none). An empty list, or no current row, ignores before/after: the rows go to the
// top of an empty list and to the end of any other.
int GridInsertPosition(int count, int current, bool before);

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

// What decides whether an operation cell may be typed into.
struct OperCellState {
    bool browse = true;
    bool showDollar = false;
    bool inhouse = true;       // the row's kind
    bool fromEstimate = false; // the job was made from an estimate: its estimates are fixed
    bool oneRate = false;
};
// Hours are logged, not typed: only a contractor's amount, an in-house operation's own rate (one
// rate per operation only) and the estimate of a job made without one are typed, outside Browse and
// only by users who see money.
bool OperCellEditable(int column, const OperCellState &state);
// The unit, unit price and quantity of a line, outside Browse.
bool MiscCellEditable(int column, bool browse);

// The most a cell takes: hours of an in-house row, an amount of a contractor row.
Money OperCellMaximum(bool inhouse);
// A typed amount: empty is 0; text that is no number, a negative or more than `maximum` is refused.
// The currency symbol may stand in front, as the grid shows it.
std::optional<Money> ParseGridAmount(const QString &text, Money maximum, const QString &currencySymbol = {});
// A typed quantity of a fixed-cost line: empty is 0; only whole numbers from 0 are taken.
std::optional<qint64> ParseGridQuantity(const QString &text);
// A line's total.
Money MiscLineTotal(Money unitPrice, qint64 quantity);

// New fixed-cost lines from the picker's choice: no quantity, no total yet.
QList<JobMiscRow> NewMiscLines(const QList<qint64> &itemNos, const QStringList &descriptions,
                               const QStringList &units, const QList<Money> &unitPrices);
// The item numbers of the lines held, as text, for the picker to leave out.
QStringList MiscItemNumbers(const QList<JobMiscRow> &rows);
// The operation numbers held, as text, for the picker to leave out.
QStringList OperNumbers(const QList<JobOperRow> &rows);

QString DeleteMiscQuestion(const QString &description);
QString DeleteOperQuestion(const QString &description);
// The refusal to remove an operation that has time records.
QString OperHasTimeRecordsMessage();

// The catalogue note of an operation, empty when it has none.
QString CatalogueOperNote(const QSqlDatabase &db, qint64 operNo);
