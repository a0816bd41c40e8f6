#pragma once

#include "Money.h"
#include "PickerRules.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>

namespace Ui {
class frmInsItem;
}

// The insert-fixed-cost picker of the estimate and job windows: the fixed-cost items not yet on
// the record, any number of them ticked, and whether they go before or after the current line.
// It writes nothing. The caller sets ExcludeItem, calls load(), shows it with startUp only when
// OkToShow, reads the results and discards the dialog: each use is a new one.
// Stands on a plain QDialog: a picker that writes nothing.
class frmInsItem : public QDialog {
    Q_OBJECT
public:
    explicit frmInsItem(QWidget *parent = nullptr);
    ~frmInsItem() override;

    // Loading listed at least one item; false after the message that there is nothing to pick.
    bool OkToShow = false;
    // Set by the caller before load(): the item numbers (as text) already on the record.
    QStringList ExcludeItem;
    // After OK: one entry per ticked item, in list order, entry k of each list belonging to the
    // same item; all empty when nothing was chosen.
    QList<qint64> SelItemNo;
    QStringList SelDescription;
    QStringList SelUnit;
    QList<Money> SelUnitprice;
    // Insert before the caller's current line, else after it.
    bool BeforeFlag = false;

    // Builds the list; says so and leaves OkToShow false when there is nothing to pick.
    void load();
    // Shows the dialog modally when OkToShow (loading it first if load() was not called);
    // returns QDialog's result, Rejected when it was not shown.
    int startUp();

    void lstItems_Click();
    void btnsel_Click(int index); // 0 OK, 1 Cancel

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::frmInsItem> ui;
    QList<ItemChoice> m_rows;
    bool m_loaded = false;
    bool m_showMoney = false;
};
