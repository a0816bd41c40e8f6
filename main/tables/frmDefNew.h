#pragma once

#include "PickList.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmDefNew;
}

// The default operation set editor: the set's name, the operations still available on the
// left and the set's operations in their order on the right. OK stores the set in one
// transaction; Cancel leaves the database as it was. The caller reads the sets again afterwards.
// Stands on a plain QDialog: a set and its operations are edited as one list, with no record modes.
class frmDefNew : public QDialog {
    Q_OBJECT
public:
    explicit frmDefNew(QWidget *parent = nullptr);
    ~frmDefNew() override;

    // Set before startUp: the SetNo of the set to edit, 0 for a new set. After a new set was
    // stored it holds the new set's number.
    qint64 DefaultSetNo = 0;

    // Fills the dialog for DefaultSetNo and shows it modally.
    int startUp();
    // Fills the dialog for DefaultSetNo (startUp's first step).
    void Form_Load();

    void Command1_Click(); // add
    void Command2_Click(); // remove
    void cmdUp_Click();
    void cmdDown_Click();
    void txtSetDescription_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillOperationLists();
    void ShowMoveButtons();
    void MoveSelectedUp();
    void MoveSelectedDown();
    // Shows the two lists of the pick list with their highlighted entries.
    void showLists();
    void afterChange();

    std::unique_ptr<Ui::frmDefNew> ui;
    PickList m_lists{PickList::Return::Sorted};
};
