#include "SparesWindows.h"

#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmSpareEdit.h"
#include "frmSpareFind.h"
#include "frmSpareMove.h"
#include "frmSpareNew.h"
#include "frmSpareParts.h"

namespace {

const QString kRight = QStringLiteral("mnuFileSpareParts");
const QString kWindow = QStringLiteral("frmSpareParts");

// The spare-parts window the dialog was opened from (it opens them as their parent, handing over
// its customer, location and selection); null when another opened it.
frmSpareParts *SparesWindowOf(QWidget *parent) {
    return qobject_cast<frmSpareParts *>(parent);
}

void RunSpareNew(QWidget *parent) {
    frmSpareParts *window = SparesWindowOf(parent);
    qint64 custId = window ? window->currentCustomer() : 0;
    QString location = window ? window->currentLocation() : QString();
    // "OK and New" saves and asks for a fresh dialog on the batch's customer and location.
    for (;;) {
        frmSpareNew dialog(custId, location, parent);
        dialog.exec();
        if (dialog.savedIndex() != 0 && window) {
            // The window has moved to the new batch's customer (and location) from the notice of
            // the add; the next batch starts where it stands.
            custId = window->currentCustomer();
            location = window->currentLocation();
        } else {
            custId = dialog.savedCustomer();
            location = dialog.savedLocation();
        }
        if (!dialog.newRequested())
            return;
    }
}

void RunSpareEdit(QWidget *parent) {
    frmSpareParts *window = SparesWindowOf(parent);
    if (!window || window->RecordID == 0)
        return;
    frmSpareEdit dialog(window->RecordID, parent);
    dialog.exec();
}

void RunSpareMove(QWidget *parent) {
    frmSpareParts *window = SparesWindowOf(parent);
    if (!window)
        return;
    const QList<qint64> indexes = window->selectedIndexes();
    if (frmSpareMove::refuseEmpty(indexes))
        return;
    frmSpareMove dialog(window->currentCustomer(), indexes, window->currentLocation(), parent);
    dialog.exec();
}

void RunSpareFind(QWidget *parent) {
    // The batch chosen in the found list is shown in the spare-parts window, opened if need be.
    frmSpareFind dialog(
        [](qint64 custId, const QString &location, qint64 index) {
            if (auto *window = OpenWindow<frmSpareParts>(kWindow))
                window->showBatch(custId, location, index);
        },
        parent);
    dialog.exec();
}

void AddDialog(WindowCatalogue &catalogue, const QString &name, WindowCatalogue::Runner run) {
    catalogue.add({name, kRight, /*menuItem*/ QString(), false, {}, std::move(run)});
}

} // namespace

void RegisterSparesWindows(WindowCatalogue &catalogue) {
    // Without a customer there is nothing to keep spare parts for: the window says so and stays shut.
    catalogue.addWindow(kWindow, kRight, []() -> QWidget * {
        return frmSpareParts::refuseWithoutCustomers() ? nullptr : new frmSpareParts;
    });
    AddDialog(catalogue, QStringLiteral("frmSpareNew"), &RunSpareNew);
    AddDialog(catalogue, QStringLiteral("frmSpareEdit"), &RunSpareEdit);
    AddDialog(catalogue, QStringLiteral("frmSpareMove"), &RunSpareMove);
    AddDialog(catalogue, QStringLiteral("frmSpareFind"), &RunSpareFind);
}
