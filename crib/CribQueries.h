#pragma once

#include "QueryEngine.h"

#include <QString>
#include <QStringList>

// The tool crib's queries, without widgets: the check-out history, the scrapped tools, the tools by
// type or location, all tools and the junk tools, each a description on the query engine's bases,
// so the statement a list runs and the selection formula its report prints come from one set of
// criteria. Each joins as the crib's shipped report of its module does.

// The report modules of the crib's result lists.
inline const QString kToolsCheckedOutModule = QStringLiteral("Tools CheckedOut");
inline const QString kToolsScrappedModule = QStringLiteral("Tools Scrapped");
inline const QString kToolsTypeModule = QStringLiteral("Tools Type");
inline const QString kToolsLocModule = QStringLiteral("Tools Loc");
inline const QString kAllToolsModule = QStringLiteral("All Tools");
inline const QString kJunkToolsModule = QStringLiteral("Junk Tools");
inline const QString kToolsOutModule = QStringLiteral("Tools Out");

// The modules a crib window prints from, as the report set-up and its import offer them.
QStringList CribReportModules();

const QueryDescription &CheckedOutQuery();
const QueryDescription &ScrapQuery();
// The tool query of the explorer's type view, and of its other views (the location reports).
const QueryDescription &ToolTypeQuery();
const QueryDescription &ToolLocationQuery();
const QueryDescription &AllToolsQuery();
const QueryDescription &JunkToolsQuery();

// What a header click of a crib result list orders by: one expression per shown column, empty for
// a column that does not sort.
QStringList CribSortKeys(const QueryDescription &query);
// Whether successive clicks on a header alternate between descending and ascending (the junk list);
// the others sort ascending each time.
bool CribSortAlternates(const QueryDescription &query);
// The statement ordered by a column's key; descending when asked.
QueryStatement CribSortedStatement(const QueryStatement &statement, const QString &key, bool descending);
