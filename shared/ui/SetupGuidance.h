#pragma once

#include <QList>
#include <QString>

class LookupList;

// A fresh database has none of the lists that records are made from. A window that needs one says
// so as it opens, before anything is typed, naming where the list is filled (the office program's
// menus unless said otherwise); a refusal that an empty list causes carries the same words under
// its own.
namespace SetupGuidance {
inline const QString UnitsOfMeasure =
    QStringLiteral("No units of measure are defined yet. Add them under Tables > Units of Measure.");
inline const QString Shifts = QStringLiteral("No work shifts are defined yet. Add them under Tables > Shifts.");
inline const QString Terms = QStringLiteral("No terms are defined yet. Add them under Tables > Terms.");
inline const QString Countries = QStringLiteral("No countries are defined yet. Add them under Tables > Countries.");
inline const QString States =
    QStringLiteral("No states or provinces are defined yet. Add them under Tables > States / Provinces.");
// An item is placed in a folder of each inventory tree; these are made in the inventory window.
inline const QString ItemTypes = QStringLiteral(
    "No item types are defined yet. In the inventory window, choose a type view and add one with New "
    "Type/Location.");
inline const QString ItemLocations = QStringLiteral(
    "No item locations are defined yet. In the inventory window, choose Change View (View by Location) and "
    "add one with New Type/Location.");
inline const QString Employees = QStringLiteral("No employees are defined yet. Add them under Modules > Employee.");
// The tool crib's own menu, and the office program's for the employees it shares.
inline const QString CribEmployees =
    QStringLiteral("No employees are defined yet. Add them in Tavex under Modules > Employee.");
inline const QString ScrapReasons =
    QStringLiteral("No scrap reasons are defined yet. Type one here, or add them under Tables > Scrap Reasons.");
} // namespace SetupGuidance

// The guidance of every list among `lists` that is empty, one line each and each once; empty when
// none is.
QString EmptyListsGuidance(const QList<const LookupList *> &lists);

// Says EmptyListsGuidance in one message ("System Message"), when there is any. True when it did.
bool SayEmptyLists(const QList<const LookupList *> &lists);

// A refusal's own text with the guidance of the list under it, when that list is empty.
QString WithEmptyListGuidance(const QString &message, const LookupList *list);
