#include "frmPOGoto.h"

#include "ui_frmPOGoto.h"

namespace {
FindOneBox::Rules goToRules() {
    FindOneBox::Rules rules;
    rules.numberKind = frmPOGoto::kKind;
    rules.numberTitle = QStringLiteral("Goto a Purchase Order");
    rules.numberPrompt = QStringLiteral("Enter PO Number");
    rules.numberLimit = frmPOGoto::kNumberLimit;
    return rules;
}
} // namespace

frmPOGoto::frmPOGoto(QWidget *parent)
    : FindOneBox(goToRules(), parent), ui(std::make_unique<Ui::frmPOGoto>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmPOGoto"));
    setUpBox(ui->selString, ui->Frame1, ui->cmdOK, ui->cmdCancel);
    connect(ui->selString, &QLineEdit::textChanged, this, &frmPOGoto::selString_Change);
    selString_Change();
}

frmPOGoto::~frmPOGoto() = default;

void frmPOGoto::selString_Change() {
    ui->cmdOK->setEnabled(!ui->selString->text().trimmed().isEmpty());
}
