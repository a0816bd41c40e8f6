#include "frmRFQNew.h"

#include "Globals.h"
#include "Help.h"
#include "QuotationRules.h"
#include "RfqCreation.h"
#include "ui_frmRFQNew.h"

#include <QShortcut>

frmRFQNew::frmRFQNew(qint64 group, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmRFQNew>()), m_group(group) {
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

bool frmRFQNew::startUp() {
    // Without a group shown there is nothing to copy or add a vendor to.
    if (m_group == 0) {
        cmdSelect_Click();
        return true;
    }
    return exec() == QDialog::Accepted;
}

void frmRFQNew::optSelect_Click() {
    // The tick stays as it was; only option 2 reads it.
    ui->Check1->setEnabled(ui->optSelect_2->isChecked());
}

void frmRFQNew::cmdSelect_Click() {
    const int option = ui->optSelect_1->isChecked() ? 1 : ui->optSelect_2->isChecked() ? 2 : 0;
    NewStyle = RfqNewStyle(option, ui->Check1->isChecked());
    accept();
}

void frmRFQNew::cmdCancel_Click() {
    reject();
}
