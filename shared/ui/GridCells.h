#pragma once

#include "Grid.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

// How a Grid's cells turn the values they hold into text and what is typed or put into them into
// values, by each column's type and range. The grid's own; nothing else includes it.
namespace GridCells {

// Whether a DateTime cell holds a stored moment (a day and a time of day) rather than a QDateTime.
bool isStoredMoment(const QVariant &value);
// The cell's moment, whichever way it holds one.
QDateTime momentOf(const QVariant &value);

// The cell's text as shown: grouped, in the user's locale.
QString displayText(const GridColumn &column, const QVariant &value, const QLocale &locale);
// What the editor opens with: no grouping, and every decimal the value holds.
QString editText(const GridColumn &column, const QVariant &value, const QLocale &locale);
// A value the window's code puts in a cell, converted to the column's type; what does not convert
// leaves the cell empty.
QVariant fromCode(const GridColumn &column, const QVariant &value);
// Text a user typed, as the column's value; nullopt when it does not read as one or is out of the
// column's range. Empty text empties the cell.
std::optional<QVariant> fromTyped(const GridColumn &column, const QString &typed, const QLocale &locale);
// A value a user's edit gives, checked against the column's range.
std::optional<QVariant> fromUser(const GridColumn &column, const QVariant &value, const QLocale &locale);
Qt::Alignment alignment(const GridColumn &column);

} // namespace GridCells
