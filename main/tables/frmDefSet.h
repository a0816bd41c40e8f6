#pragma once

#include "DefaultSets.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmDefSet;
}

// The default operation sets: one set at a time with its operations, made and changed in the
// set editor, copied under a new name and deleted here. Opened from the Tables menu for upkeep,
// and by a new estimate or job to choose the set it starts from (SelectedSetno).
// Stands on a plain QDialog: it browses the sets and hands the one chosen back; edits go through
// frmDefNew.
class frmDefSet : public QDialog {
    Q_OBJECT
public:
    explicit frmDefSet(QWidget *parent = nullptr);
    ~frmDefSet() override;

    // The SetNo of the set shown when Select was pressed; 0 when the window closed otherwise.
    qint64 SelectedSetno = 0;

    // Shows the window modally.
    int startUp();

    void dbcDef_Change();
    void cmdSelect_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSaveAs_Click();
    void cmdExit_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void Form_Resize();
    void SetButtonsDisabled(bool disabled);
    void ShowSetOperations(qint64 setNo);
    // Reads the sets in the order given and shows the one numbered `setNo`; 0 shows the first,
    // kLastSet the last. No set leaves the window empty with the set buttons disabled.
    void readSets(SetOrder order, qint64 setNo);
    qint64 currentSetNo() const;
    // Runs the set editor on a set (0: a new one), where the user's right allows it.
    bool runEditor(qint64 setNo);

    static constexpr qint64 kLastSet = -1;
    std::unique_ptr<Ui::frmDefSet> ui;
};
