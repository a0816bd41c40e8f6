#pragma once

#include "ItemRecords.h"

#include <QObject>
#include <QString>

#include <memory>

class LookupList;
class MoneyEdit;
struct InventorySelection;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// The boxes every item dialog holds (a new item, an edit, an item made from a received line or a
// shipped job), by their control names.
struct ItemFormControls {
    QLineEdit *txtType = nullptr;
    QLineEdit *txtTypeId = nullptr;
    QPushButton *cmdTreeType = nullptr;
    QLineEdit *txtLocation = nullptr;
    QLineEdit *txtLocationId = nullptr;
    QPushButton *cmdTreeLoc = nullptr;
    QComboBox *cboMan = nullptr;
    QLineEdit *txtPartNumber = nullptr;
    QLineEdit *txtDescription = nullptr;
    MoneyEdit *fpCost = nullptr;
    QSpinBox *fpQuantity = nullptr;
    QComboBox *dbcUnits = nullptr;
    QCheckBox *chkFlag = nullptr;
    QLineEdit *txtFlagQuantity = nullptr;
    QLabel *lblMinQuan = nullptr;
};

// The item boxes of a dialog built from a form file that names them as above (every item dialog's
// does), so that each dialog wires its form the same way.
template <class Ui> ItemFormControls ItemFormControlsOf(const Ui &ui) {
    ItemFormControls controls;
    controls.txtType = ui.txtType;
    controls.txtTypeId = ui.txtTypeId;
    controls.cmdTreeType = ui.cmdTreeType;
    controls.txtLocation = ui.txtLocation;
    controls.txtLocationId = ui.txtLocationId;
    controls.cmdTreeLoc = ui.cmdTreeLoc;
    controls.cboMan = ui.cboMan;
    controls.txtPartNumber = ui.txtPartNumber;
    controls.txtDescription = ui.txtDescription;
    controls.fpCost = ui.fpCost;
    controls.fpQuantity = ui.fpQuantity;
    controls.dbcUnits = ui.dbcUnits;
    controls.chkFlag = ui.chkFlag;
    controls.txtFlagQuantity = ui.txtFlagQuantity;
    controls.lblMinQuan = ui.lblMinQuan;
    return controls;
}

// The field rules the item dialogs share, over their boxes: the typed characters of the
// description and part number, the manufacturer and units lists, the minimum quantity that the
// tick enables, the two folder pickers, the checks before a save with their messages and focus,
// and the root refusal. The dialog keeps its own opening and its own writes.
class ItemForm : public QObject {
    Q_OBJECT
public:
    // Sets the boxes' limits and filters and connects the tick and the pickers. `window` is the
    // dialog, which the pickers and the boxes' messages belong to.
    ItemForm(const ItemFormControls &controls, QWidget *window);
    ~ItemForm() override;

    const ItemFormControls &controls() const { return m; }

    // The manufacturer list anew (which empties the choice), and the units list; false with
    // *error when a read failed. An empty units list is said there and then (SetupGuidance).
    bool fillManufacturers(QString *error = nullptr);
    bool loadUnits(QString *error = nullptr);

    // A manufacturer to show: its entry when the list holds the name (in any letter case),
    // otherwise the box stays empty.
    void showManufacturer(const QString &name);
    QString manufacturer() const;
    // The manufacturer may also be typed, not only picked from the list (the terminal's new item):
    // what is typed is kept as it stands and checked by ValidData like a picked one.
    void setManufacturerTyped(bool typed);
    // A unit code to show: its entry, or, for a code the list no longer holds, the code kept and
    // shown greyed until one is chosen; empty chooses none.
    void showUnits(const QString &code);
    QString units() const;

    void setType(const QString &path, qint64 id);
    void setLocation(const QString &path, qint64 id);
    qint64 typeId() const;
    qint64 locationId() const;

    // The minimum quantity: a figure other than 0 ticks the box, which enables it.
    void showMinimumQuantity(qint64 quantity);

    // The checks before a save, in order; the first that fails says so (title "System Message"),
    // takes the focus to its box and makes it false.
    bool ValidData();
    // True, after saying so, when the type or the location is a root.
    bool refuseRoot();
    // True, after saying so, when a new item would go where the inventory window's tree stands and
    // that is a root (or nothing): checked before a dialog opens.
    static bool refuseRootSelection(const InventorySelection &selection);

    // The fields as the boxes hold them, after ValidData passed.
    ItemFields fields() const;

    // For the next item of a row: the description, part number and units emptied, the quantity,
    // price and minimum set to 0 and the manufacturer list read anew. Folders and ticks stay.
    bool clearForNext(QString *error = nullptr);

    void chkFlag_Click();
    void cmdTreeType_Click();
    void cmdTreeLoc_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse(const QString &text, QWidget *box);

    ItemFormControls m;
    QWidget *m_window;
    LookupList *m_manufacturers = nullptr;
    LookupList *m_units = nullptr;
    bool m_manufacturerTyped = false;
};
