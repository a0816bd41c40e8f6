#pragma once

#include "ListQueryModel.h"
#include "RecordTarget.h"
#include "ReportControl.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>

#include <optional>

class QPushButton;
class QTableView;

// What makes one list window: names, texts, where a row's record opens and what prints it.
struct ListQuerySetup {
    QString windowName; // the window's objectName: "frmPOQresults"
    QString caption;
    QString viewName = QStringLiteral("grdList"); // the list's objectName
    QStringList headers;                          // of the query's shown columns, in order
    // The shown columns (0-based) of numbers shown as stored (see StoredNumberColumn).
    QList<int> numberColumns{};
    // The record window a double-click opens the row's record in (OpenRecordIn with the row's key,
    // a text key as text); no window: a double-click does nothing.
    RecordOpening record;
    // The report that prints the rows (a file of the program folder) and its preview's title.
    QString reportFile;
    QString reportTitle;
    // Told when Print finds nothing listed.
    QString nothingToPrintText = QStringLiteral("There are no Records Displayed to Print!");
    QString nothingToPrintTitle = QStringLiteral("Error!");
};

// A column of numbers shown as stored (a stock quantity, without its units): to fifteen significant
// digits in the user's locale, nothing for none.
class StoredNumberColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
};

// The base of the office program's read-only lists (query results and the like): criteria give
// the rows of a model view (ListQueryModel), a click on a heading sorts by that column, Print
// prints the rows through a report whose selection formula comes from the same criteria, and a
// double-click opens the row's record in its own window by the go-to convention (OpenRecordIn).
//
// The rows are read a slice at a time between events (a few milliseconds each), so a long list
// shows its first rows at once and the window answers while the rest comes in.
//
// The list keeps the criteria it was started with: the formula it prints is taken then, so
// nothing changed afterwards in the window that built the criteria changes what it prints.
// It is the list-and-query base itself: a plain QWidget child window over ListQueryModel.
class ListQueryWindow : public QWidget {
    Q_OBJECT
public:
    // Milliseconds of reading between two turns of the event loop.
    static constexpr int kSliceMs = 8;

    explicit ListQueryWindow(ListQuerySetup setup, QWidget *parent = nullptr);
    ~ListQueryWindow() override;

    // Lists the rows of the query and begins reading them. False, after saying why, when the
    // criteria are refused or the database failed; the list is then empty.
    bool startUp(const FindQuery &query);
    // The same for a ready statement and the selection formula of the same rows, read as the
    // loading says; the list keeps its own copy of both. Its headings sort only the columns the
    // statement has sort keys for.
    bool startUp(const ReadyStatement &statement, const QString &formula,
                 ListQueryModel::Loading loading = ListQueryModel::Loading::InSlices);

    // The same for rows in hand (see ListQueryModel::setRows), printed with the formula given.
    void startUp(const QList<ListQueryModel::GivenRow> &rows, int shownColumns, const QString &formula);

    const ListQuerySetup &setup() const { return m_setup; }
    ListQueryModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }
    // The selection formula Print uses: that of the criteria the list was started with (empty
    // selects every row); nullopt before startUp.
    std::optional<QString> selectionFormula() const { return m_formula; }
    // Whether rows are still being read.
    bool isLoading() const { return m_loader.isActive(); }

    // Print: previews the setup's report with the list's formula; with nothing listed, says so.
    void cmdPrint_Click();
    // A double-click on a row (0-based): its record in the record window of the setup.
    virtual RecordOpened openRecord(int row);

    // The report control Print previews through.
    ReportControl crp1;

signals:
    // Every row has been read (after the first startUp or a sort).
    void loaded(int rows);

protected:
    // Runs the report into its preview through the window's report control (crp1).
    virtual void previewReport(const QString &fileName, const QString &formula, const QString &title);

    QPushButton *printButton() const { return m_print; }
    QPushButton *closeButton() const { return m_close; }

private:
    void readSlice();
    void sortBy(int column, Qt::SortOrder order);

    ListQuerySetup m_setup;
    ListQueryModel *m_model;
    QTableView *m_view;
    QPushButton *m_print;
    QPushButton *m_close;
    QTimer m_loader;
    std::optional<QString> m_formula;
};
