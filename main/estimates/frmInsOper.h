#pragma once

#include "Money.h"
#include "PickerRules.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>

namespace Ui {
class frmInsOper;
}

// The insert-operation picker of the estimate and job windows: the in-house and contractor
// operations not yet on the record, one to pick, whether it goes before or after the current
// line, and whether its default note goes along. It writes nothing; the caller sets
// ExcludeOper, runs startUp and reads the results, which outlive the shown dialog.
// Stands on a plain QDialog: a picker that writes nothing.
class frmInsOper : public QDialog {
    Q_OBJECT
public:
    explicit frmInsOper(QWidget *parent = nullptr);
    ~frmInsOper() override;

    // "Use Default Notes" was ticked when the dialog closed; false each time it loads.
    bool defaultNotes = false;
    // Set by the caller before startUp: the operation numbers (as text) already on the record.
    QStringList ExcludeOper;
    // The chosen operation; 0, empty, one blank and 0 when nothing was chosen.
    qint64 SelOperNo = 0;
    QString SelDescription;
    QString SelOperType = QStringLiteral(" ");
    Money SelOperShopRate;
    // Insert before the caller's current line, else after it.
    bool BeforeFlag = false;

    // Builds the list and shows the dialog modally. When there is nothing to offer it says so,
    // leaves SelOperNo 0 and returns at once without showing anything. Returns QDialog's result.
    int startUp();

    void lstOpers_Click();
    void lstOpers_DblClick();
    void chkNotes_Click();
    void btnsel_Click(int index); // 0 OK, 1 Cancel

    // The close box and Escape cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool Form_Load();
    void StoreSelection(bool ok);

    std::unique_ptr<Ui::frmInsOper> ui;
    QList<OperationChoice> m_rows;
    bool m_showMoney = false;
};
