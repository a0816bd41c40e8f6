// The job window's print buttons and its links to other windows.
#include "frmJob.h"

#include "Globals.h"
#include "JobPrinting.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SharedPickers.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "ui_frmJob.h"

#include <QCursor>
#include <QMdiArea>
#include <QMenu>
#include <QSqlQuery>

namespace {
bool windowExists(const QString &name) {
    return WindowCatalogue::instance().isRegistered(name);
}
} // namespace

qint64 frmJob::shownJobNo() const {
    return mode() == FormMode::Add ? 0 : ShownJobNumber(ui->lblJobNo->text());
}

void frmJob::connectLinkButtons() {
    connect(ui->cmdPrintBOM, &QPushButton::clicked, this, &frmJob::cmdPrintBOM_Click);
    connect(ui->cmdQuery, &QPushButton::clicked, this, &frmJob::cmdQuery_Click);
    connect(ui->cmdQryRpt, &QPushButton::clicked, this, &frmJob::cmdQryRpt_Click);
    connect(ui->cmdTraveler, &QPushButton::clicked, this, &frmJob::cmdTraveler_Click);
    connect(ui->cmdFind, &QPushButton::clicked, this, &frmJob::cmdFind_Click);
    connect(ui->cmdGotoPart, &QPushButton::clicked, this, &frmJob::cmdGotoPart_Click);
    connect(ui->cmdPartno, &QPushButton::clicked, this, &frmJob::cmdPartno_Click);
    connect(ui->cmdPONo, &QPushButton::clicked, this, &frmJob::cmdPONo_Click);
    connect(ui->cmdAssembly, &QPushButton::clicked, this, &frmJob::cmdAssembly_Click);
    connect(ui->cmdInvoice, &QPushButton::clicked, this, &frmJob::cmdInvoice_Click);
    connect(ui->cmdSchedule, &QPushButton::clicked, this, &frmJob::cmdSchedule_Click);
    connect(ui->cmdShippingHistory, &QPushButton::clicked, this, &frmJob::cmdShippingHistory_Click);
    // After the mode's own rules, which enable every Browse button.
    connect(this, &RecordWindow::modeChanged, this, &frmJob::applyLinkButtons);
    applyLinkButtons();
}

void frmJob::applyLinkButtons() {
    const bool browse = mode() == FormMode::Browse;
    // A button whose window is not part of the program yet stays disabled; the invoice needs the
    // money right as well as the menu's, the schedule the menu's.
    ui->cmdQryRpt->setEnabled(browse && windowExists(QStringLiteral("frmJobQuery")));
    ui->cmdInvoice->setEnabled(showsMoney() && UserMayUse(QStringLiteral("mnuInvoice")) &&
                               windowExists(QStringLiteral("frmInvoice")));
    ui->cmdSchedule->setEnabled(UserMayUse(QStringLiteral("mnuSchedule")) &&
                                windowExists(QStringLiteral("frmSchedule")));
}

void frmJob::cmdPrintBOM_Click() {
    const qint64 jobNo = shownJobNo();
    if (mode() != FormMode::Browse || jobNo == 0)
        return;
    PrintJobBom(crp1, jobNo);
}

void frmJob::cmdQuery_Click() {
    const qint64 jobNo = shownJobNo();
    if (mode() != FormMode::Browse || jobNo == 0 || !showsMoney())
        return;
    PrintJobShown(crp1, jobNo);
}

void frmJob::cmdQryRpt_Click() {
    if (mode() == FormMode::Browse && ui->cmdQryRpt->isEnabled())
        OpenWindow(QStringLiteral("frmJobQuery"), this);
}

void frmJob::cmdTraveler_Click() {
    if (mode() != FormMode::Browse || shownJobNo() == 0)
        return;
    // The menu belongs to the main window, which prints the traveler of the job shown here.
    QMenu *menu = nullptr;
    if (QMdiArea *area = WindowRegistry::instance().mdiArea())
        menu = area->window()->findChild<QMenu *>(QStringLiteral("mnuTravelPopup"));
    if (!menu)
        menu = window()->findChild<QMenu *>(QStringLiteral("mnuTravelPopup"));
    if (menu)
        menu->popup(QCursor::pos());
}

void frmJob::printTraveler(bool withNotes) {
    // Nothing to print while a job is being added or the list is empty.
    if (mode() != FormMode::Browse)
        return;
    PrintJobTraveler(crp1, shownJobNo(), withNotes);
}

void frmJob::cmdFind_Click() {
    if (mode() == FormMode::Browse)
        OpenWindow(QStringLiteral("frmJobFind"), this);
}

void frmJob::cmdGotoPart_Click() {
    if (mode() == FormMode::Browse)
        OpenWindow(QStringLiteral("frmJobFound"), this);
}

void frmJob::pickJobValue(const QString &column, const QString &title, const QString &emptyMessage,
                          QLineEdit *box) {
    if (mode() == FormMode::Browse)
        return;
    // Every job's values, of every customer; a blank one is nothing to pick.
    const QString sql =
        QStringLiteral("SELECT DISTINCT %1 FROM Job WHERE %1 IS NOT NULL AND %1 <> '' ORDER BY %1")
            .arg(column);
    QSqlQuery q(MainDatabase());
    q.setForwardOnly(true);
    if (!q.exec(sql) || !q.next()) {
        ShowMessage(emptyMessage, QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    q.finish();
    if (!Pickers().pickValue || !MayOpenWindow(QStringLiteral("frmTblPopup")))
        return;
    const std::optional<QString> value = Pickers().pickValue(this, sql, {}, title, QString());
    if (!value || value->isEmpty())
        return;
    box->setText(*value);
    markDirty();
}

void frmJob::cmdPartno_Click() {
    pickJobValue(QStringLiteral("PartNo"), QStringLiteral("Select Part No."),
                 QStringLiteral("There is no Part No. list to select from!"), ui->txtPartno);
}

void frmJob::cmdPONo_Click() {
    pickJobValue(QStringLiteral("PONo"), QStringLiteral("Select PO No."),
                 QStringLiteral("There is no PO No. list to select from!"), ui->txtPONo);
}

void frmJob::cmdAssembly_Click() {
    if (mode() == FormMode::Add || !Pickers().assemblyTree ||
        !MayOpenWindow(QStringLiteral("frmAssemblyInfo")))
        return;
    // The tree moves this window itself when the user picks a job in it, in Browse only.
    Pickers().assemblyTree(this, shownJobNo(), ui->lblCustID->text().toLongLong(), ui->txtPONo->text(),
                           QStringLiteral("Job"), ui->optShow_0->isChecked());
}

void frmJob::cmdInvoice_Click() {
    if (!ui->cmdInvoice->isEnabled())
        return;
    // The invoice window shows the job's purchase order, chosen by the customer's key: another
    // customer may have the same name or the same PO number.
    QWidget *invoice = OpenWindow(QStringLiteral("frmInvoice"), this);
    if (!invoice)
        return;
    QMetaObject::invokeMethod(invoice, "chooseOrder", Q_ARG(qint64, ui->lblCustID->text().toLongLong()),
                              Q_ARG(QString, ui->txtPONo->text()));
}

void frmJob::cmdSchedule_Click() {
    if (!ui->cmdSchedule->isEnabled())
        return;
    if (ui->chkShipped->isChecked()) {
        ShowMessage(QStringLiteral("Job has been completed and shipped. Schedule not available."),
                    QMessageBox::NoIcon, QMessageBox::Ok, QStringLiteral("System Message"));
        return;
    }
    OpenWindow(QStringLiteral("frmSchedule"), this);
}

void frmJob::cmdShippingHistory_Click() {
    if (mode() != FormMode::Add && shownJobNo() > 0)
        OpenWindow(QStringLiteral("frmJobShip"), this);
}
