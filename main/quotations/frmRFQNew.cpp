#include "frmRFQNew.h"

#include "Globals.h"
#include "Help.h"
#include "QuotationRules.h"
#include "RfqCreation.h"
#include "WindowCatalogue.h"
#include "frmRFQ.h"
#include "frmRFQCopyTree.h"
#include "frmRfqVendorSelect.h"
#include "ui_frmRFQNew.h"

#include <QShortcut>

frmRFQNew::frmRFQNew(frmRFQ *rfq, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmRFQNew>()), m_rfq(rfq) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmRFQNew"));
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(ProgramFolder, kRfqHelpNew); });
    for (QRadioButton *option : {ui->optSelect_0, ui->optSelect_1, ui->optSelect_2})
        connect(option, &QRadioButton::toggled, this, &frmRFQNew::optSelect_Click);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmRFQNew::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmRFQNew::cmdCancel_Click);
}

frmRFQNew::~frmRFQNew() = default;

void frmRFQNew::startUp() {
    // Without a group shown there is nothing to copy or add a vendor to.
    if (m_rfq->currentKey() == 0) {
        cmdSelect_Click();
        return;
    }
    exec();
}

void frmRFQNew::optSelect_Click() {
    // The tick stays as it was; only option 2 reads it.
    ui->Check1->setEnabled(ui->optSelect_2->isChecked());
}

void frmRFQNew::cmdSelect_Click() {
    const int option = ui->optSelect_1->isChecked() ? 1 : ui->optSelect_2->isChecked() ? 2 : 0;
    NewStyle = RfqNewStyle(option, ui->Check1->isChecked());
    accept();
    QWidget *parent = parentWidget();
    if (NewStyle == kRfqNewGroupCopy) {
        if (!MayOpenWindow(QStringLiteral("frmRFQCopyTree")))
            return;
        frmRFQCopyTree tree(m_rfq, parent);
        if (tree.loadGroupTree())
            tree.exec();
        return;
    }
    if (!MayOpenWindow(QStringLiteral("frmRfqVendorSelect")))
        return;
    frmRfqVendorSelect select(m_rfq, NewStyle, parent);
    // A new vendor with no vendor left to ask has been said; the dialog does not open.
    if (select.Form_Load() || NewStyle == kRfqAllNew)
        select.exec();
    // A window left without a group to show has nothing to stay open for.
    if (m_rfq->mode() == FormMode::Browse && m_rfq->currentKey() == 0)
        m_rfq->close();
}

void frmRFQNew::cmdCancel_Click() {
    reject();
}
