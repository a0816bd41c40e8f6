#include "frmSpareFind.h"

#include "FindSearch.h"
#include "MessageBox.h"
#include "TavexLibrary.h"
#include "ui_frmSpareFind.h"

#include <QKeyEvent>

namespace {
// The box only ever asks for a part number: no kind the dialog is given, nor the empty one it has
// before, is the number kind, so digits are never forced, even when a caller just runs exec().
const QString kPartKind = QStringLiteral("Part");
const QString kNoNumberKind = QStringLiteral("\x01");
const QString kCaption = QStringLiteral("Goto Spare Part");
const QString kRefused = QStringLiteral("~'|");

FindOneBox::Rules spareRules() {
    FindOneBox::Rules rules;
    rules.numberKind = kNoNumberKind;
    rules.partPrompt = QStringLiteral("Enter Part Number");
    rules.partLimit = frmSpareFind::kPartLimit;
    return rules;
}
} // namespace

frmSpareFind::frmSpareFind(SpareBatchChosen chosen, QWidget *parent)
    : FindOneBox(spareRules(), parent), ui(std::make_unique<Ui::frmSpareFind>()),
      m_chosen(std::move(chosen)) {
    ui->setupUi(this);
    setUpBox(ui->txtPart, ui->Frame1, ui->cmdFind, ui->cndCancel);
    // List asks about a blank entry before it hands the text on, and Cancel is named cndCancel.
    disconnect(ui->cmdFind, &QPushButton::clicked, this, &FindOneBox::cmdFind_Click);
    disconnect(ui->cndCancel, &QPushButton::clicked, this, &FindOneBox::cmdCancel_Click);
    connect(ui->cmdFind, &QPushButton::clicked, this, &frmSpareFind::cmdFind_Click);
    connect(ui->cndCancel, &QPushButton::clicked, this, &frmSpareFind::cndCancel_Click);
    FindKind = kPartKind;
    setWindowTitle(kCaption);
}

frmSpareFind::~frmSpareFind() = default;

QString frmSpareFind::searchPattern(const QString &typed) {
    return PartPattern(typed.trimmed().isEmpty() ? QString() : typed);
}

void frmSpareFind::startUp() {
    FindData.clear();
    QString typed;
    FindOneBox::startUp(kPartKind, typed);
}

void frmSpareFind::cmdFind_Click() {
    const QString typed = ui->txtPart->text();
    const bool blank = typed.trimmed().isEmpty();
    if (blank &&
        ShowMessage(QStringLiteral("Finding With Blank Criteria Will Return All Records! Are You Sure?"),
                    QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel,
                    QStringLiteral("Blank Criteria")) != QMessageBox::Ok)
        return;
    FindData = blank ? QStringLiteral("*") : typed + u'*';
    // The dialog closes first; the list it opens is the next thing the user sees.
    FindOneBox::cmdFind_Click();
    frmSpareFound found(m_chosen, parentWidget());
    found.startUp(searchPattern(typed));
}

void frmSpareFind::cndCancel_Click() {
    FindOneBox::cmdCancel_Click();
}

bool frmSpareFind::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->txtPart && event->type() == QEvent::KeyPress) {
        const int ascii = KeyFilter::keyAscii(static_cast<QKeyEvent *>(event));
        if (ascii > 0 && kRefused.contains(QChar(ascii)))
            return true;
    }
    return FindOneBox::eventFilter(watched, event);
}

void frmSpareFind::showEvent(QShowEvent *event) {
    // The base names any part search "Find Part"; this one has its own caption.
    setWindowTitle(kCaption);
    FindOneBox::showEvent(event);
}
