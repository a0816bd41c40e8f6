#pragma once

#include "Money.h"
#include "RecordDialog.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class LookupList;
class QMenuBar;
class SparePriceBoxes;

namespace Ui {
class frmSpareEdit;
}

// The modal dialog "Edit Spare Parts Record": one batch, by its Index, with its spare quantity,
// location, employee, notes and prices. A save writes that batch alone and dates it today, so its
// age starts again. A batch deleted elsewhere is said and nothing is saved. A user without
// "ShowDollar" sees no price; the stored ones are written back (the total follows a changed
// quantity, as the hidden box would). On the add/edit dialog base, always in Edit.
class frmSpareEdit : public RecordDialog {
    Q_OBJECT
public:
    frmSpareEdit(qint64 index, QWidget *parent = nullptr);
    ~frmSpareEdit() override;

    // Says so and returns Rejected without showing when the batch is gone or unreadable.
    int exec() override;

    // The Index of the batch saved, 0 when nothing was.
    qint64 savedIndex() const { return m_savedIndex; }
    // Whether the batch was found when the dialog opened.
    bool isLoaded() const { return m_loaded; }

    // Cancel.
    void Command2_Click() { cmdCancel_Click(); }

protected:
    bool SaveRecord() override;

private:
    void loadRecord();
    void dbcEmployee_Change();
    void dbcLocation_Change();
    QWidget *activeTextBox() const;

    std::unique_ptr<Ui::frmSpareEdit> ui;
    QMenuBar *m_menuBar = nullptr;
    LookupList *m_employees = nullptr;
    qint64 m_index = 0;
    bool m_loaded = false;
    QString m_loadError; // the sentence exec() shows when the batch could not be loaded
    SparePriceBoxes *m_prices = nullptr;
    qint64 m_savedIndex = 0;
};
