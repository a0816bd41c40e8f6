#pragma once

#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <functional>
#include <optional>

class QWidget;

// Pickers that one subsystem's windows open with arguments of their own, where the library that
// builds the picker sits beside the caller's, not below it. The owner puts its picker in at
// registration (Register<Subsystem>Windows); a caller asks the window catalogue first
// (MayOpenWindow with the picker's window name) and then calls through here. Tests put their own.
struct SharedPickers {
    // The value pick list ("frmTblPopup"): the first column of the statement's rows (its values
    // bound in order) under the title; the chosen value, or nullopt when none was chosen. No row:
    // the message is shown (the list's own text when it is empty) and nullopt comes back.
    std::function<std::optional<QString>(QWidget *parent, const QString &sql, const QVariantList &values,
                                         const QString &title, const QString &emptyMessage)>
        pickValue;
    // The assembly tree ("frmAssemblyInfo") of a record of the kind ("Job" or "Estimate"): its
    // number, its customer, its PO or RFQ number, and whether only unshipped jobs are shown.
    // Modal; returns once the tree has been closed.
    std::function<void(QWidget *parent, qint64 number, qint64 custId, const QString &poOrRfq,
                       const QString &kind, bool activeOnly)>
        assemblyTree;
};

SharedPickers &Pickers();
