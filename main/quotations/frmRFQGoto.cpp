#include "frmRFQGoto.h"

#include "Globals.h"
#include "MessageBox.h"
#include "Statements.h"
#include "ui_frmRFQGoto.h"

namespace {
FindOneBox::Rules goToRules() {
    FindOneBox::Rules rules;
    rules.numberKind = frmRFQGoto::kKind;
    rules.numberTitle = QStringLiteral("Goto Group");
    rules.numberPrompt = QStringLiteral("Enter Group Number");
    rules.numberLimit = frmRFQGoto::kNumberLimit;
    return rules;
}
} // namespace

frmRFQGoto::frmRFQGoto(QWidget *parent)
    : FindOneBox(goToRules(), parent), ui(std::make_unique<Ui::frmRFQGoto>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmRFQGoto"));
    setUpBox(ui->selString, ui->Frame1, ui->cmdOK, ui->cmdCancel);
    connect(ui->selString, &QLineEdit::textChanged, this, &frmRFQGoto::selString_Change);
    selString_Change();
}

frmRFQGoto::~frmRFQGoto() = default;

void frmRFQGoto::selString_Change() {
    ui->cmdOK->setEnabled(!ui->selString->text().trimmed().isEmpty());
}

qint64 frmRFQGoto::askGroup(QWidget *parent) {
    for (;;) {
        QString answer;
        {
            frmRFQGoto box(parent);
            box.startUp(kKind, answer);
        }
        answer = answer.trimmed();
        if (answer.isEmpty())
            return 0;
        // A number past the 64-bit range is no group's.
        bool ok = false;
        const qint64 group = answer.toLongLong(&ok);
        // A group that cannot be read is not found either.
        if (ok && StatementHasRow(MainDatabase(),
                                  QStringLiteral("SELECT PONumber FROM RFQ WHERE PONumber = ?"), {group})
                      .value_or(false))
            return group;
        if (ShowMessage(QStringLiteral("No Group numbers match! Would you like to try a different number?"),
                        QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
                        QStringLiteral("No Match!")) != QMessageBox::Yes)
            return 0;
    }
}
