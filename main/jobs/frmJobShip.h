#pragma once

#include "RecordDialog.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QtGlobal>
#include <functional>

class QComboBox;
class DateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Shipping History for Job No. n": the shipments of one job, newest first, with New (only while
// the job is not shipped), Edit and Delete. The list reads the shipments again after each change
// made through it; a shipment whose employee is gone is listed with a blank employee.
// Stands on a plain QDialog: a list of one job's shipments; a shipment is edited in
// frmJobshipAddEdit.
class frmJobShip : public QDialog {
    Q_OBJECT
public:
    explicit frmJobShip(QWidget *parent = nullptr);

    // Shows the window modally for the job; returns when it has closed.
    void startUp(qint64 jobNo, bool shipped);

    // Reads the job's shipments again, keeping the selected position (the last item when the
    // list became shorter).
    void loadShippingHistory();

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    // The shipment dialog New and Edit run: mode (Add or Edit), job, jobshipid; true when the list is
    // to be read again. Tests put their own in place.
    std::function<bool(FormMode, qint64, qint64)> runShipmentDialog;

    QTreeWidget *list() const { return lvwShip; }
    // The jobshipid of the selected item; 0 when none is selected.
    qint64 selectedId() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void sizeColumns();

    qint64 m_jobNo = 0;
    bool m_shipped = false;
    bool m_placed = false;
    QTreeWidget *lvwShip = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdClose = nullptr;
};

// "New Shipping" or "Edit Shipping": one shipment's date (not after today), quantity and employee.
// OK saves and closes; "OK and &New" (new shipments only) saves and starts the next one.
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class frmJobshipAddEdit : public RecordDialog {
    Q_OBJECT
public:
    explicit frmJobshipAddEdit(QWidget *parent = nullptr);

    // Mode Add, or Edit to edit the shipment of jobshipid. Shows the dialog modally and returns
    // whether a shipment was saved during this opening. A shipment to edit that has gone is told
    // and the dialog is not shown (false).
    bool startUp(FormMode mode, qint64 jobNo, qint64 jobshipid);
    // Prepares the dialog as startUp does, without showing it; false when it is not to be shown.
    bool prepare(FormMode mode, qint64 jobNo, qint64 jobshipid);

    // Whether a shipment was saved in this opening, and whether the one edited was found gone at
    // the save (the caller's list is then out of date too).
    bool Saved = false;
    bool RowGone = false;

protected:
    bool SaveRecord() override;
    void ClearForNext() override;

private:
    void loadEmployees();
    bool loadShipment();
    void clearShipmentFields();
    bool validateShipment();
    bool saveShipment();
    QDate shippedDate() const;

    qint64 m_jobNo = 0;
    qint64 m_id = 0;
    DateEdit *etShippedDate = nullptr;
    QLineEdit *txtQuantity = nullptr;
    QComboBox *cboEmp = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdOKNew = nullptr;
    QPushButton *cmdCancel = nullptr;
};
