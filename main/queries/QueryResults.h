#pragma once

#include "ListQueryWindow.h"
#include "QueryRules.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;

// A query's results ("Customer Query Results" and the others), on the list-and-query base: the
// rows of the builder's statement with their count in the frame's caption, the module's reports
// in a picker (its default preset), "Report &Shown" over every listed row with the builder's
// formula, "Report S&elected" over the selected rows by their keys, "&Redo" back to the builder
// and "Do&ne". A double-click opens the row's record in the module's window while that window is
// in Browse mode, and closes the list.
//
// The window keeps its own copy of the statement and formula it opened with: a later Generate in
// the builder changes neither what it lists nor what it prints.
class QueryResults : public ListQueryWindow {
    Q_OBJECT
public:
    QueryResults(const QueryDescription &query, QWidget *parent = nullptr);
    ~QueryResults() override;

    const QueryDescription &description() const { return m_query; }

    // Lists the statement's rows, presets the default report and shows the count. False when the
    // rows could not be read (after saying why) or none was found; a window that tests its rows
    // itself (the job results) then says so and closes.
    bool startUp(const QueryStatement &statement, const QString &formula);
    // The same for rows in hand (a window's own copy of rows found elsewhere): they list as given,
    // none at all too, and print by their keys (a description that printsRowKeys).
    void startUp(const QList<ListQueryModel::GivenRow> &rows);

    // The formula "Report &Shown" prints with, and that of the selected rows (by their keys).
    QString shownFormula() const { return m_formula; }
    QString selectedFormula() const;
    // The formula of those rows (0-based) by their keys; rows without a key add nothing.
    QString rowsFormula(const QList<int> &rows) const;
    QList<QueryReport> reports() const { return m_reports; }

    void cmdPrintScr_Click();
    void cmdPrintSel_Click();
    void cmdRedo_Click();
    RecordOpened openRecord(int row) override;

protected:
    void showEvent(QShowEvent *event) override;
    // The formula a report prints the rows of `formula` with: as given, unless the report takes
    // values of the query beyond its rows (the dates an item report selects issues by), which a
    // list adds here for the report's module.
    virtual QString reportFormula(const QueryReport &report, const QString &formula) const;
    // Redo's builder, opened afresh: the module's, through the window catalogue.
    virtual void openBuilder(QWidget *opener);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Hides, formats and fits the columns once the rows are there.
    void showColumns();
    // Each column its share of the grid's width; the column without a share takes the rest.
    void fitColumns();
    // Widens the window, as far as the workspace lets it, to show every column whole.
    void widenForColumns();
    void dbcReport_Change();
    void loadReports();
    void print(const QString &formula, const QString &title);

    const QueryDescription &m_query;
    QGroupBox *m_frame;
    QComboBox *m_picker;
    QLabel *m_description;
    QPushButton *m_printSelected;
    QPushButton *m_printShown;
    QList<QueryReport> m_reports;
    QString m_formula;
    bool m_placed = false;
};
