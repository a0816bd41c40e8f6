#pragma once

#include "CribQueries.h"
#include "QueryBuilder.h"
#include "QueryResults.h"

#include <QPointer>

class QWidget;

namespace Crib {

// The crib's query windows and result lists on the query engine's bases. The crib has no login, so
// they are made here directly, not through the window catalogue: a builder opens its result list in
// the main window's workspace, and Redo opens the builder again, afresh and modal.

class CribQueryBuilder : public QueryBuilder {
    Q_OBJECT
public:
    using QueryBuilder::QueryBuilder;

protected:
    QueryResults *openResults(QWidget *opener) override;
};

// A crib result list: a click on a heading orders the list by that column (the junk list turns the
// order round on each click), starting from the statement the list opened with.
class CribQueryResults : public QueryResults {
    Q_OBJECT
public:
    explicit CribQueryResults(const QueryDescription &query, QWidget *parent = nullptr);

    // The statement the list opened with, which every ordering starts from.
    void setBaseStatement(const QueryStatement &statement) { m_base = statement; }
    // A heading clicked (0-based shown column).
    void dbgCustFound_HeadClick(int column);
    // Whether the last ordering was descending.
    bool descending() const { return m_descending; }

protected:
    void openBuilder(QWidget *opener) override;

private:
    QueryStatement m_base;
    bool m_descending = false;
    bool m_openingSorted = false;
};

class frmQueryCheckedOut : public CribQueryBuilder {
    Q_OBJECT
public:
    explicit frmQueryCheckedOut(QWidget *parent = nullptr) : CribQueryBuilder(CheckedOutQuery(), parent) {}
};

class frmQueryScrap : public CribQueryBuilder {
    Q_OBJECT
public:
    explicit frmQueryScrap(QWidget *parent = nullptr) : CribQueryBuilder(ScrapQuery(), parent) {}
};

// The tools by type or location; the explorer's type view prints the type reports, its other views
// the location reports.
class frmQueryTypeLoc : public CribQueryBuilder {
    Q_OBJECT
public:
    explicit frmQueryTypeLoc(const QString &treeMode, QWidget *parent = nullptr);
};

class frmReportAllTools : public CribQueryBuilder {
    Q_OBJECT
public:
    explicit frmReportAllTools(QWidget *parent = nullptr) : CribQueryBuilder(AllToolsQuery(), parent) {}
};

class frmReportJunkTools : public CribQueryBuilder {
    Q_OBJECT
public:
    explicit frmReportJunkTools(QWidget *parent = nullptr) : CribQueryBuilder(JunkToolsQuery(), parent) {}
};

class frmReportToolsOutQresults : public CribQueryResults {
    Q_OBJECT
public:
    explicit frmReportToolsOutQresults(QWidget *parent = nullptr) : CribQueryResults(CheckedOutQuery(), parent) {}
};

class frmReportToolsScrapQresults : public CribQueryResults {
    Q_OBJECT
public:
    explicit frmReportToolsScrapQresults(QWidget *parent = nullptr) : CribQueryResults(ScrapQuery(), parent) {}
};

class frmReportToolsJunkQresults : public CribQueryResults {
    Q_OBJECT
public:
    explicit frmReportToolsJunkQresults(QWidget *parent = nullptr) : CribQueryResults(JunkToolsQuery(), parent) {}
};

// The tool list of the type/location query or of the all-tools report, with that one's module,
// formula and Redo.
class frmReportAllToolsQresults : public CribQueryResults {
    Q_OBJECT
public:
    explicit frmReportAllToolsQresults(const QueryDescription &query, QWidget *parent = nullptr)
        : CribQueryResults(query, parent) {}
};

// The builder of a description, made for the crib (the type/location one by the explorer's view).
QueryBuilder *MakeCribBuilder(const QueryDescription &query, QWidget *parent);

// The explorer's Query/Report button in its view ("type", "location", "checkedOut", "scrap"): the
// view's query window, modal. Any other view does nothing.
void ShowCribQuery(QWidget *parent, const QString &treeMode);
// Reports > All Tools and Junk Tools: the criteria window, not modal; brought forward while open.
void ShowAllToolsReport(QWidget *parent);
void ShowJunkToolsReport(QWidget *parent);

} // namespace Crib
