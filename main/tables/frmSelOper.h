#pragma once

#include "PickList.h"

#include <QDialog>
#include <QIcon>
#include <array>
#include <memory>

namespace Ui {
class frmSelOper;
}

// The operation picker of a new estimate or job: the catalogue's in-house and contractor
// operations on the left, the chosen ones in working order on the right, each with the choice
// whether its default note goes along. It writes nothing; the caller reads SelOpers after OK.
// Stands on a plain QDialog: a picker that writes nothing.
class frmSelOper : public QDialog {
    Q_OBJECT
public:
    explicit frmSelOper(QWidget *parent = nullptr);
    ~frmSelOper() override;

    // After OK: one row for each chosen operation, top to bottom: {OperNo, 1 when its default
    // note is to be copied else 0}. Empty until OK.
    QList<std::array<qint64, 2>> SelOpers;
    // True only when the window was closed with OK.
    bool SelOK = false;

    // Shows the window modally.
    int startUp();

    void lstAllDesc_DblClick();
    void lstSelDesc_Click();
    void lstSelDesc_DblClick();
    void Check1_Click();
    void cmdAddRemove_Click(int index); // 0 add, else remove
    void cmdUpDown_Click(int index);    // 0 up, else down
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void LoadAvailableOperations();
    void UpdateOkButton();
    void UpdateSelectionControls();
    void MoveSelectedUp();
    void MoveSelectedDown();
    void add();
    void remove();
    void showLists();

    std::unique_ptr<Ui::frmSelOper> ui;
    PickList m_lists{PickList::Return::AtEnd};
    QIcon m_withNote;    // "image 1": the operation has a default note
    QIcon m_withoutNote; // "image 2"
};
