#pragma once

#include "QueryRules.h"

#include <QDialog>
#include <QList>
#include <QString>

class DateEdit;
class QueryResults;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// What a builder hands its results window, kept for the program's run whatever becomes of the
// builder's window: the last Generate's statement and selection formula.
struct QueryTexts {
    QueryStatement sqlcmd;
    QString rSearch;
};

// The texts of the builder of that name (one set per builder for the run).
QueryTexts &BuilderTexts(const QString &builderName);

// A query builder ("Customer Query" and the others): the module's criterion rows, each switched on
// by its use box (green when on, dark red when off) and made a range by its "TO" box. Generate
// turns the rows into one set of criteria, writes the statement and the selection formula
// (sqlcmd, rSearch) and opens the module's results window on them. A builder's window is modal
// and opens afresh each time, every row off; its texts stay until the next Generate with criteria.
class QueryBuilder : public QDialog {
    Q_OBJECT
public:
    QueryBuilder(const QueryDescription &query, QWidget *parent = nullptr);
    ~QueryBuilder() override;

    const QueryDescription &description() const { return m_query; }

    // The last Generate's statement and formula (see QueryTexts); findsql and findCrp read them.
    QueryStatement &sqlcmd;
    QString &rSearch;
    QueryStatement findsql() const { return sqlcmd; }
    QString findCrp() const { return rSearch; }

    // What each row holds now.
    QList<QueryEntry> entries() const;

    // Unchecks the use box of every blank first value box and the range box of every blank second
    // one, in the builder's order, all but the box numbered `skip` (0: none).
    void ClearBlankCriteria(int skip = 0);
    void cmdGenerate_Click();

    // The widgets of a row, for the windows built on this one.
    QCheckBox *useBox(int row) const;
    QCheckBox *rangeBox(int row) const;

protected:
    void showEvent(QShowEvent *event) override;
    // The results window Generate fills: the module's, through the window catalogue.
    virtual QueryResults *openResults(QWidget *opener);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RowWidgets {
        QCheckBox *use = nullptr;
        QWidget *first = nullptr;
        QCheckBox *range = nullptr;
        QWidget *second = nullptr;
        QLineEdit *key1 = nullptr;
        QLineEdit *key2 = nullptr;
    };

    QWidget *makeValueBox(const QueryRow &row, const QString &name);
    void loadList(const QueryRow &row, QComboBox *first, QComboBox *second);
    void wireRow(int index);
    void enableRange(const RowWidgets &widgets, bool on);
    void clearValue(QWidget *box);
    bool isBlank(int row, bool second) const;
    int boxNumber(int row, bool second) const;
    void firstValueChanged(int row);
    void secondValueChanged(int row);

    const QueryDescription &m_query;
    QList<RowWidgets> m_rows;
    bool m_placed = false;
    bool m_checkingQuantity = false;
};

// The colours of a use or range box, on or off.
void PaintQueryBox(QCheckBox *box);

// The value bound to the entry a list box shows (the text matched without regard to case); empty
// when the text is no entry of the list.
QString BoundValue(const QComboBox *box);
