#include "frmEstFind.h"

#include "EstimateRecord.h"
#include "ui_frmEstFind.h"

namespace {
FindOneBox::Rules estimateRules() {
    FindOneBox::Rules rules;
    rules.numberKind = QStringLiteral("Estimate");
    rules.numberTitle = QStringLiteral("Find Estimate");
    rules.numberPrompt = QStringLiteral("Enter an Estimate No. to Find");
    rules.partPrompt = QStringLiteral("Enter a Part No. to Find");
    rules.partLimit = kEstimatePartNoLength;
    rules.partKeysFiltered = true;
    return rules;
}
} // namespace

frmEstFind::frmEstFind(QWidget *parent)
    : FindOneBox(estimateRules(), parent), ui(std::make_unique<Ui::frmEstFind>()) {
    ui->setupUi(this);
    setUpBox(ui->txtNo, ui->fraValue, ui->cmdFind, ui->cmdCancel);
}

frmEstFind::~frmEstFind() = default;
