// The quotation window's commands on the group and request shown: each opens its dialog with the
// keys it needs and acts on what the dialog read back; and what other windows changed of the group
// shown, learnt from the notices of their writes.
#include "frmRFQ.h"

#include "Globals.h"
#include "MessageBox.h"
#include "ReportPreview.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmRFQ2POtree.h"
#include "frmRFQCopyTree.h"
#include "frmRFQDelete.h"
#include "frmRFQGoto.h"
#include "frmRFQNew.h"
#include "frmRfqVendorSelect.h"
#include "ui_frmRFQ.h"

#include <QCoreApplication>
#include <QPointer>

// ----- The commands on the group and request shown -----

void frmRFQ::cmdAdd_Click() {
    if (mode() != FormMode::Browse || !MayOpenWindow(QStringLiteral("frmRFQNew")))
        return;
    frmRFQNew choice(m_group, this);
    if (!choice.startUp())
        return;
    const QString style = choice.NewStyle;
    if (style == kRfqNewGroupCopy) {
        if (!MayOpenWindow(QStringLiteral("frmRFQCopyTree")))
            return;
        frmRFQCopyTree tree(m_group, this);
        if (!tree.loadGroupTree() || tree.exec() != QDialog::Accepted)
            return;
        WindowRegistry::instance().notifyLookupChanged(QStringLiteral("RFQItem"));
        // The new group by its own number, whatever groups other workstations made meanwhile.
        goToRecord(tree.newGroup());
        return;
    }
    if (!MayOpenWindow(QStringLiteral("frmRfqVendorSelect")))
        return;
    // The lines carried forward are those on screen before the window moves to the new request.
    const QList<PurchaseLine> carried = m_lines;
    frmRfqVendorSelect select(m_group, style, this);
    // A new vendor with no vendor left to ask has been said; the dialog does not open.
    if ((select.Form_Load() || style == kRfqAllNew) && select.exec() == QDialog::Accepted &&
        showMade(style, select.Made) && style == kRfqNewVendorCopy)
        for (const PurchaseLine &line : carried)
            if (!line.deleted)
                addLine(line);
    // A window left without a group to show has nothing to stay open for.
    if (mode() == FormMode::Browse && currentKey() == 0)
        close();
}

void frmRFQ::cmdDelete_Click() {
    if (mode() != FormMode::Browse || m_group == 0 || !MayOpenWindow(QStringLiteral("frmRFQDelete")))
        return;
    frmRFQDelete dialog(m_group, m_request.vOrderKey, this);
    if (!dialog.Form_Load() || dialog.exec() != QDialog::Accepted || !dialog.deleted)
        return;
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("RFQItem"));
    if (dialog.nextGroup != 0) {
        goToRecord(dialog.nextGroup);
        return;
    }
    // No group left: the window opens again as on an empty table, once the command that asked has
    // returned.
    QPointer<frmRFQ> self = this;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self] {
            if (self && self->close())
                OpenWindow(QStringLiteral("frmRFQ"));
        },
        Qt::QueuedConnection);
}

void frmRFQ::cmdGoto_Click() {
    if (mode() != FormMode::Browse || !MayOpenWindow(QStringLiteral("frmRFQGoto")))
        return;
    if (const qint64 group = frmRFQGoto::askGroup(this))
        goToRecord(group);
}

void frmRFQ::cmdPrint_Click() {
    if (mode() != FormMode::Browse || m_request.vOrderKey.isEmpty())
        return;
    PreviewDefaultReport(crp1, kRfqReportModule, RfqReportFormula(m_group, m_request.vOrderKey),
                         kRfqReportTitle);
}

void frmRFQ::cmdCreatePO_Click() {
    if (!ui->cmdCreatePO->isEnabled() || !MayOpenWindow(QStringLiteral("frmRFQ2POtree")))
        return;
    // The order written is announced: an open purchase-order window learns of it from the notice.
    frmRFQ2POtree tree(m_group, m_request.vOrderKey, this);
    if (tree.loadVendorTree())
        tree.exec();
}

// ----- New records -----

bool frmRFQ::showNewGroup(qint64 group, const QString &vOrderKey) {
    if (!goToRecord(group, vOrderKey))
        return false;
    ui->cmdEdit->click();
    if (mode() != FormMode::Edit)
        return false;
    newOne = true;
    return true;
}

bool frmRFQ::showNewVendorRequest(const QString &vOrderKey) {
    const std::optional<RfqKey> key = RfqKey::read(vOrderKey);
    if (!key || key->itemNumber || !goToRecord(key->group, vOrderKey))
        return false;
    ui->cmdEdit->click();
    if (mode() != FormMode::Edit)
        return false;
    newVend = true;
    return true;
}

bool frmRFQ::showMade(const QString &style, const RfqWrite &made) {
    if (!made.done())
        return false;
    const bool shown = style == kRfqAllNew ? showNewGroup(made.number, made.vOrderKey)
                                           : showNewVendorRequest(made.vOrderKey);
    if (shown)
        return true;
    // Not shown for editing (refused and said): a record nobody edits is not left behind.
    QString error;
    const bool removed = style == kRfqAllNew ? RemoveNewGroup(MainDatabase(), made.number, &error)
                                             : RemoveNewVendorRequest(MainDatabase(), made.vOrderKey, &error);
    if (!removed)
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    return false;
}

// ----- What other windows wrote -----

void frmRFQ::othersChanged(const DataChangeList &changes) {
    // What is typed in Add or Edit is never overwritten; a group deleted elsewhere stays on screen
    // until the user moves.
    if (mode() != FormMode::Browse || m_showing || m_closing || m_group == 0 ||
        !Touches(changes, QStringLiteral("RFQ"), m_group))
        return;
    if (!recordExists(m_group))
        return;
    const QString request = m_request.vOrderKey;
    if (request.isEmpty() || !goToRecord(m_group, request))
        RecordWindow::goToRecord(m_group);
}
