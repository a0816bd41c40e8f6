#include "frmJobFind.h"

#include "FindSearch.h"
#include "Globals.h"
#include "MessageBox.h"
#include "RecordTarget.h"
#include "TavexLibrary.h"
#include "WindowPlacement.h"
#include "frmJobFound.h"
#include "ui_frmJobFind.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QSqlQuery>

namespace {
const QString kJobKind = QStringLiteral("Job");
constexpr int kBackspace = 8;

// Whether the job window lists active jobs only (its first show option is ticked).
bool showsActiveOnly(const QWidget *jobWindow) {
    const auto *active =
        jobWindow ? jobWindow->findChild<QRadioButton *>(QStringLiteral("optShow_0")) : nullptr;
    return active && active->isChecked();
}
} // namespace

frmJobFind::frmJobFind(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmJobFind>()) {
    ui->setupUi(this);
    FixDialogSize(this);
    ui->txtNo->installEventFilter(this);
    connect(ui->txtNo, &QLineEdit::textChanged, this, &frmJobFind::txtNo_Change);
    connect(ui->cmdFind, &QPushButton::clicked, this, &frmJobFind::cmdFind_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmJobFind::cmdCancel_Click);
    applyKind();
}

frmJobFind::~frmJobFind() = default;

void frmJobFind::startUp(const QString &kind, QString &value) {
    FindKind = kind;
    FindValue.clear();
    ui->txtNo->clear();
    applyKind();
    ui->txtNo->setFocus();
    exec();
    value = FindValue;
}

void frmJobFind::applyKind() {
    if (isNumberKind()) {
        setWindowTitle(QStringLiteral("Find Job"));
        ui->fraValue->setTitle(QStringLiteral("Enter a Job No. to Find..."));
    } else {
        setWindowTitle(QStringLiteral("Find Part"));
        ui->fraValue->setTitle(QStringLiteral("Enter a Part No. to Find..."));
    }
}

bool frmJobFind::isNumberKind() const {
    return FindKind == kJobKind;
}

int frmJobFind::lengthLimit() const {
    return isNumberKind() ? kNumberLimit : kPartLimit;
}

void frmJobFind::cmdFind_Click() {
    FindValue = ui->txtNo->text();
    accept();
}

void frmJobFind::cmdCancel_Click() {
    FindValue.clear();
    reject();
}

void frmJobFind::txtNo_Change() {
    QString text = ui->txtNo->text();
    // The number box holds digits only, however the text came in: the job window reads it as a
    // number.
    if (isNumberKind())
        text.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    if (text.trimmed().size() >= lengthLimit())
        text = text.trimmed().left(lengthLimit());
    if (text == ui->txtNo->text())
        return;
    const QSignalBlocker blocker(ui->txtNo);
    const int cursor = ui->txtNo->cursorPosition();
    ui->txtNo->setText(text);
    ui->txtNo->setCursorPosition(std::min(cursor, int(text.size())));
}

bool frmJobFind::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->txtNo && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int ascii = KeyFilter::keyAscii(key);
        // Keys that type nothing (arrows, Delete), the dialog's Enter and Escape, and the Ctrl
        // shortcuts (paste among them: what it brings is checked as the text changes) pass.
        if (ascii == 0 || (ascii < 32 && ascii != kBackspace))
            return QDialog::eventFilter(watched, event);
        int kept = isNumberKind() ? FilterKey(ascii, FilterSets::Digits) : ascii;
        if (kept != 0 && kept != kBackspace && ui->txtNo->text().trimmed().size() >= lengthLimit())
            kept = 0;
        if (kept == 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmJobFind::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void GotoJobNumber(QWidget *jobWindow) {
    RecordTarget *target = AsRecordTarget(jobWindow);
    if (!target)
        return;
    QString answer;
    {
        frmJobFind find(jobWindow);
        find.startUp(kJobKind, answer);
    }
    // The box keeps digits only, so the first nine characters are a number.
    const QString digits = answer.left(frmJobFind::kNumberLimit);
    bool ok = false;
    const qint64 jobNo = digits.toLongLong(&ok);
    if (digits.isEmpty())
        return;
    if (ok && target->goToRecord(jobNo))
        return;
    bool inactive = false;
    if (ok && showsActiveOnly(jobWindow)) {
        QSqlQuery q(MainDatabase());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT JobNo FROM Job WHERE JobNo = ?"));
        q.addBindValue(jobNo);
        inactive = q.exec() && q.next();
    }
    const QString text =
        QStringLiteral("Job No. ") + (ok ? QString::number(jobNo) : digits) +
        (inactive ? QStringLiteral(" is an Inactive Job!") : QStringLiteral(" does not exist!"));
    ShowMessage(text, QMessageBox::Information);
}

void GotoJobPart(QWidget *jobWindow) {
    QString answer;
    {
        frmJobFind find(jobWindow);
        find.startUp(QStringLiteral("Part No."), answer);
    }
    if (answer.isEmpty())
        return;
    frmJobFound found(jobWindow);
    found.startUp(PartPattern(answer), showsActiveOnly(jobWindow));
}
