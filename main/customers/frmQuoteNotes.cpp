#include "frmQuoteNotes.h"

#include "ui_frmQuoteNotes.h"

frmQuoteNotes::frmQuoteNotes(QWidget *opener)
    : QuoteTextDialog(opener, QStringLiteral("txtNotes")), ui(std::make_unique<Ui::frmQuoteNotes>()) {
    ui->setupUi(this);
    Form_Load(ui->lblCustID, ui->lblName, ui->txtNotes, ui->Command1, ui->txtNotes);
}

frmQuoteNotes::~frmQuoteNotes() = default;
