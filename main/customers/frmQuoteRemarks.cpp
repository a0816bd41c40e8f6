#include "frmQuoteRemarks.h"

#include "ui_frmQuoteRemarks.h"

frmQuoteRemarks::frmQuoteRemarks(QWidget *opener)
    : QuoteTextDialog(opener, QStringLiteral("txtRemarks")), ui(std::make_unique<Ui::frmQuoteRemarks>()) {
    ui->setupUi(this);
    Form_Load(ui->lblCustID, ui->lblName, ui->txtRemarks, ui->Command1, ui->Command1);
}

frmQuoteRemarks::~frmQuoteRemarks() = default;
