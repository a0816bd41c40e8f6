#pragma once

#include "PurchaseOrderRules.h"
#include "RecordDialog.h"

#include <memory>

class LookupList;
class QMenuBar;

namespace Ui {
class PurchaseLineDialog;
}

// What the line dialogs of one kind of record do their own way: where the vendor's part-number
// history comes from (each look-up takes {vendId} or {vendId, partNumber} bound), where the common
// description or unit is written and which table the lists that show it read, and the checks of OK.
struct LineDialogKind {
    std::optional<bool> (*hasHistory)(const QSqlDatabase &, qint64 vendId, QString *error);
    QString partNumbersSql;
    QString descriptionsSql;
    QString unitsSql;
    std::optional<QStringList> (*descriptions)(const QSqlDatabase &, qint64 vendId, const QString &partNumber,
                                               QString *error);
    std::optional<QStringList> (*units)(const QSqlDatabase &, qint64 vendId, const QString &partNumber,
                                        QString *error);
    bool (*setCommonDescription)(const QSqlDatabase &, qint64 vendId, const QString &partNumber,
                                 const QString &description, QString *error);
    bool (*setCommonUnit)(const QSqlDatabase &, qint64 vendId, const QString &partNumber, const QString &unit,
                          QString *error);
    QString historyTable; // told to the open lists once a common value was written
    LineCheck (*check)(const LineEntry &entry);
};

// The purchase order's: the history of the vendor's orders, and CheckLine.
LineDialogKind PurchaseOrderLineKind();

// The line dialogs of the purchase-order window (and, given the request's kind, of the quotation
// window): one design, "Add Item" (frmPOaddItem) and "Edit Item" (frmPOEditItem). A line's part
// number (with the vendor's part-number history), description, manufacturer, type with its estimate
// or job, unit, price, quantity, delivery and notes; OK checks them and hands the line back through
// Line. Nothing of the order is written here: only the history's common description or unit, at
// once, when the user says so.
class PurchaseLineDialog : public RecordDialog {
    Q_OBJECT
public:
    ~PurchaseLineDialog() override;

    // After OK: the line as typed (its ID, item number and received quantity as it came in).
    PurchaseLine Line;

    // The part-number history of the order's vendor (0: none chosen, and the button does nothing).
    void cmdPartno_Click();
    void cboType_Click();

protected:
    explicit PurchaseLineDialog(QWidget *parent = nullptr, LineDialogKind kind = PurchaseOrderLineKind());
    // Fills the lists and the fields from `line`, shows the dialog modally; true after OK.
    bool run(FormMode mode, const PurchaseLine &line, qint64 vendId);
    // Add: runs on a new line, quantity 1, type "Stock".
    bool runNew(qint64 vendId);
    bool SaveRecord() override;

private:
    void showTotal();
    // The text box the Edit menu and Spelling act on, or null.
    QWidget *activeBox() const;
    // Picks one of several values through the pick list; nullopt when none was chosen.
    std::optional<QString> pick(const QString &sql, const QVariantList &values, const QString &title);

    std::unique_ptr<Ui::PurchaseLineDialog> ui;
    QMenuBar *m_menuBar = nullptr;
    LookupList *m_units = nullptr;
    LookupList *m_makers = nullptr;
    qint64 m_vendId = 0;
    LineDialogKind m_kind;
};

// "Add Item": a new line, quantity 1, type "Stock".
class frmPOaddItem : public PurchaseLineDialog {
    Q_OBJECT
public:
    explicit frmPOaddItem(QWidget *parent = nullptr);
    // True after OK; the line is then in Line.
    bool startUp(qint64 vendId);
};

// "Edit Item": the line as it stands.
class frmPOEditItem : public PurchaseLineDialog {
    Q_OBJECT
public:
    explicit frmPOEditItem(QWidget *parent = nullptr);
    bool startUp(const PurchaseLine &line, qint64 vendId);
};
