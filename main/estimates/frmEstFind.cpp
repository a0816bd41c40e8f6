#include "frmEstFind.h"

#include "TavexLibrary.h"
#include "WindowPlacement.h"
#include "ui_frmEstFind.h"

#include <QKeyEvent>

namespace {
const QString kEstimateKind = QStringLiteral("Estimate");
constexpr int kNumberLimit = 9;
constexpr int kPartLimit = 25;
constexpr int kBackspace = 8;
} // namespace

frmEstFind::frmEstFind(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmEstFind>()) {
    ui->setupUi(this);
    FixDialogSize(this);
    ui->txtNo->installEventFilter(this);
    connect(ui->txtNo, &QLineEdit::textChanged, this, &frmEstFind::txtNo_Change);
    connect(ui->cmdFind, &QPushButton::clicked, this, &frmEstFind::cmdFind_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmEstFind::cmdCancel_Click);
}

frmEstFind::~frmEstFind() = default;

void frmEstFind::startUp(const QString &kind, QString &value) {
    FindKind = kind;
    FindValue.clear();
    ui->txtNo->clear();
    if (isNumberKind()) {
        setWindowTitle(QStringLiteral("Find Estimate"));
        ui->fraValue->setTitle(QStringLiteral("Enter an Estimate No. to Find"));
    } else {
        setWindowTitle(QStringLiteral("Find Part"));
        ui->fraValue->setTitle(QStringLiteral("Enter a Part No. to Find"));
    }
    ui->txtNo->setFocus();
    exec();
    value = FindValue;
}

bool frmEstFind::isNumberKind() const {
    return FindKind == kEstimateKind;
}

int frmEstFind::lengthLimit() const {
    return isNumberKind() ? kNumberLimit : kPartLimit;
}

void frmEstFind::cmdFind_Click() {
    FindValue = ui->txtNo->text();
    accept();
}

void frmEstFind::cmdCancel_Click() {
    FindValue.clear();
    reject();
}

void frmEstFind::txtNo_Change() {
    QString text = ui->txtNo->text();
    // The number box holds digits only, however the text came in: the caller reads it as a number.
    if (isNumberKind())
        text.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    if (text.trimmed().size() >= lengthLimit())
        text = text.left(lengthLimit());
    if (text == ui->txtNo->text())
        return;
    const QSignalBlocker blocker(ui->txtNo);
    const int cursor = ui->txtNo->cursorPosition();
    ui->txtNo->setText(text);
    ui->txtNo->setCursorPosition(std::min(cursor, int(text.size())));
}

bool frmEstFind::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->txtNo && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int ascii = KeyFilter::keyAscii(key);
        // Keys that type nothing (arrows, Delete), the dialog's Enter and Escape, and the Ctrl
        // shortcuts (paste among them: what it brings is checked as the text changes) pass.
        if (ascii == 0 || (ascii < 32 && ascii != kBackspace))
            return QDialog::eventFilter(watched, event);
        int kept = isNumberKind()
                       ? FilterKey(ascii, QStringLiteral("0123456789"))
                       : FilterKey(ascii, FilterSets::AnyCharacter, true, FilterSets::NoBarOrQuotes);
        if (kept != 0 && kept != kBackspace && ui->txtNo->text().trimmed().size() >= lengthLimit())
            kept = 0;
        if (kept == 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmEstFind::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}
