#pragma once

#include "SentRecords.h"

#include <QString>
#include <QWidget>

#include <memory>

class Grid;
class QGroupBox;
namespace Ui {
class SentRecordsWindow;
}

// The history of what the accounting package confirmed for one purchase order, opened from the
// window that sends it (its opener: the invoice or the payables window). It lists the records of
// the order chosen in the opener's dbcPO and deletes the selected ones; the opener is only read,
// never changed. After a delete it lists the order the opener shows then, or, when the opener has
// closed meanwhile, the order it listed last.
// Stands on a plain QWidget: a list that only deletes, with no record modes.
class SentRecordsWindow : public QWidget {
    Q_OBJECT
public:
    ~SentRecordsWindow() override;

    // Reads the opener's purchase order and lists its records.
    void startUp();

    SentRecordKind kind() const { return m_kind; }
    // The purchase-order text the list was last read for.
    QString poText() const { return m_poText; }
    Grid *list() const;
    QGroupBox *listFrame() const;

    // The button handlers, by their controls' names. Delete and Backspace in the list act as
    // cmdDelete does.
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QSize sizeHint() const override;

protected:
    SentRecordsWindow(SentRecordKind kind, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The opener's PO text, when the opener is open; otherwise the one read before stays.
    void readOpenerOrder();
    void readList();
    void spreadColumns();

    std::unique_ptr<Ui::SentRecordsWindow> ui;
    SentRecordKind m_kind;
    QString m_poText;
};

// The invoice lines sent for a customer's purchase order (opened from frmInvoice).
// Stands on SentRecordsWindow.
class frmInvoiceRecord : public SentRecordsWindow {
    Q_OBJECT
public:
    explicit frmInvoiceRecord(QWidget *parent = nullptr)
        : SentRecordsWindow(SentRecordKind::Invoice, parent) {}
};

// The bill lines sent for one of our purchase orders (opened from frmAP).
// Stands on SentRecordsWindow.
class frmAPRecord : public SentRecordsWindow {
    Q_OBJECT
public:
    explicit frmAPRecord(QWidget *parent = nullptr) : SentRecordsWindow(SentRecordKind::Payables, parent) {}
};
