#include "CribQueryWindows.h"

#include "WaitCursor.h"
#include "WindowRegistry.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>

namespace Crib {

namespace {

const QString kTypeMode = QStringLiteral("type");

// The open criteria windows of the Reports menu, one of each.
QPointer<QueryBuilder> &reportWindow(const QString &name) {
    static QPointer<QueryBuilder> allTools;
    static QPointer<QueryBuilder> junkTools;
    return name == u"frmReportAllTools" ? allTools : junkTools;
}

// A builder made for one opening: it goes once it is closed, cancelled or has opened its list (its
// texts stay for the list).
void goesWhenDone(QueryBuilder *builder) {
    builder->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(builder, &QDialog::finished, builder, &QObject::deleteLater);
}

void showReportWindow(const QueryDescription &query, QWidget *parent) {
    QPointer<QueryBuilder> &window = reportWindow(query.builderName);
    if (!window) {
        window = MakeCribBuilder(query, parent);
        goesWhenDone(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

QueryResults *CribQueryBuilder::openResults(QWidget *) {
    const QueryDescription &query = description();
    // A list still open from an earlier query goes; the new one lists this query.
    if (QWidget *old = WindowRegistry::instance().find(query.resultsName)) {
        old->close();
        if (WindowRegistry::instance().find(query.resultsName) == old)
            delete old;
    }
    auto *results = WindowRegistry::instance().open<CribQueryResults>(query.resultsName, [&query]() -> QWidget * {
        if (query.builderName == u"frmQueryCheckedOut")
            return new frmReportToolsOutQresults;
        if (query.builderName == u"frmQueryScrap")
            return new frmReportToolsScrapQresults;
        if (query.builderName == u"frmReportJunkTools")
            return new frmReportToolsJunkQresults;
        return new frmReportAllToolsQresults(query);
    });
    if (results)
        results->setBaseStatement(sqlcmd);
    return results;
}

CribQueryResults::CribQueryResults(const QueryDescription &query, QWidget *parent) : QueryResults(query, parent) {
    view()->horizontalHeader()->setSectionsClickable(true);
    connect(view()->horizontalHeader(), &QHeaderView::sectionClicked, this, &CribQueryResults::dbgCustFound_HeadClick);
    // The junk list opens ordered by its tools, descending, when its module has a default report.
    if (CribSortAlternates(query)) {
        connect(this, &ListQueryWindow::loaded, this, [this] {
            if (m_openingSorted || m_base.sql.isEmpty() || DefaultQueryReport(reports()) < 0)
                return;
            m_openingSorted = true;
            QTimer::singleShot(0, this, [this] { dbgCustFound_HeadClick(0); });
        });
    }
}

void CribQueryResults::dbgCustFound_HeadClick(int column) {
    const QStringList keys = CribSortKeys(description());
    const QString key = keys.value(column);
    if (key.isEmpty() || m_base.sql.isEmpty())
        return;
    m_descending = CribSortAlternates(description()) ? !m_descending : false;
    const QueryStatement sorted = CribSortedStatement(m_base, key, m_descending);
    WaitCursor wait;
    model()->setStatement(ReadyStatement{sorted.sql, sorted.values, int(description().columns.size())},
                          ListQueryModel::Loading::AtOnce);
}

void CribQueryResults::openBuilder(QWidget *opener) {
    // After this window has gone: the builder runs modal, opening afresh.
    const QueryDescription *query = &description();
    QPointer<QWidget> parent(opener);
    QTimer::singleShot(0, qApp, [query, parent] {
        QueryBuilder *builder = MakeCribBuilder(*query, parent);
        goesWhenDone(builder);
        builder->open();
    });
}

frmQueryTypeLoc::frmQueryTypeLoc(const QString &treeMode, QWidget *parent)
    : CribQueryBuilder(treeMode == kTypeMode ? ToolTypeQuery() : ToolLocationQuery(), parent) {}

QueryBuilder *MakeCribBuilder(const QueryDescription &query, QWidget *parent) {
    if (query.builderName == u"frmQueryCheckedOut")
        return new frmQueryCheckedOut(parent);
    if (query.builderName == u"frmQueryScrap")
        return new frmQueryScrap(parent);
    if (query.builderName == u"frmReportAllTools")
        return new frmReportAllTools(parent);
    if (query.builderName == u"frmReportJunkTools")
        return new frmReportJunkTools(parent);
    return new frmQueryTypeLoc(&query == &ToolTypeQuery() ? kTypeMode : QStringLiteral("location"), parent);
}

void ShowCribQuery(QWidget *parent, const QString &treeMode) {
    const QueryDescription *query = nullptr;
    if (treeMode == kTypeMode)
        query = &ToolTypeQuery();
    else if (treeMode == u"location")
        query = &ToolLocationQuery();
    else if (treeMode == u"checkedOut")
        query = &CheckedOutQuery();
    else if (treeMode == u"scrap")
        query = &ScrapQuery();
    if (!query)
        return;
    QueryBuilder *builder = MakeCribBuilder(*query, parent ? parent->window() : nullptr);
    goesWhenDone(builder);
    builder->open();
}

void ShowAllToolsReport(QWidget *parent) {
    showReportWindow(AllToolsQuery(), parent);
}

void ShowJunkToolsReport(QWidget *parent) {
    showReportWindow(JunkToolsQuery(), parent);
}

} // namespace Crib
