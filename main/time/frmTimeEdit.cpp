#include "frmTimeEdit.h"

#include "Globals.h"
#include "MessageBox.h"
#include "TavexLibrary.h"
#include "TimeRecordRules.h"
#include "ui_frmTimeEdit.h"

#include <QSignalBlocker>

#include <cmath>

namespace {
const QString kTitle = QStringLiteral("Edit Parts");
constexpr int kMostCharacters = 4;
} // namespace

frmTimeEdit::frmTimeEdit(QWidget *parent) : RecordDialog(parent), ui(std::make_unique<Ui::frmTimeEdit>()) {
    ui->setupUi(this);
    for (QLineEdit *field : {ui->txtPartsQty, ui->txtPartsScrap}) {
        KeyFilter::install(field, FilterSets::DecimalNumber);
        // Typed or pasted, a quantity keeps its first four characters.
        connect(field, &QLineEdit::textChanged, this, [this, field] { cutToFour(field); });
    }
    // The caption is set as it opens ("Edit Parts").
    setUp(Setup(), {ui->cmdOK, ui->cmdCancel});
    setMode(FormMode::Edit);
}

frmTimeEdit::~frmTimeEdit() = default;

bool frmTimeEdit::Update(qint64 timeLogID) {
    m_timeLogID = timeLogID;
    m_saved = false;
    setWindowTitle(kTitle);
    if (!LoadPartsQuantities(timeLogID))
        return false;
    exec();
    return m_saved;
}

void frmTimeEdit::cutToFour(QLineEdit *field) {
    const QString trimmed = field->text().trimmed();
    if (trimmed.size() > kMostCharacters)
        field->setText(trimmed.left(kMostCharacters));
}

bool frmTimeEdit::LoadPartsQuantities(qint64 timeLogID) {
    PartsQuantities quantities;
    QString error;
    switch (::LoadPartsQuantities(MainDatabase(), timeLogID, &quantities, &error)) {
    case PartsOutcome::Done: {
        // The four-character cut is for what is typed: a longer stored count is shown whole, so a
        // correction of the other field does not rewrite it.
        const QSignalBlocker quietQty(ui->txtPartsQty);
        const QSignalBlocker quietScrap(ui->txtPartsScrap);
        ui->txtPartsQty->setText(quantities.partsQty);
        ui->txtPartsScrap->setText(quantities.partsScrap);
        return true;
    }
    case PartsOutcome::NotFound:
        ShowMessage(QStringLiteral("Timelog record # ") + QString::number(timeLogID) +
                        QStringLiteral("  not found! Timelog table may need to be fixed!"),
                    QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return false;
    case PartsOutcome::Failed:
        break;
    }
    ShowMessage(QStringLiteral("The time record could not be read.\n\n") + error, QMessageBox::Critical,
                QMessageBox::Ok, kTitle);
    return false;
}

bool frmTimeEdit::checkQuantity(QLineEdit *field, const QString &name, qint64 *quantity) {
    const double value = ReadPartsQuantity(field->text());
    QString problem;
    if (value < 0)
        problem = name + QStringLiteral(" may not be negative!");
    // The shop counts whole parts, and so does every record the terminal writes.
    else if (value != std::floor(value))
        problem = name + QStringLiteral(" must be a whole number!");
    if (problem.isEmpty()) {
        *quantity = static_cast<qint64>(value);
        return true;
    }
    ShowMessage(problem, QMessageBox::Warning, QMessageBox::Ok, kTitle);
    field->setFocus();
    return false;
}

bool frmTimeEdit::SaveRecord() {
    qint64 partsQty = 0;
    qint64 partsScrap = 0;
    if (!checkQuantity(ui->txtPartsQty, QStringLiteral("Parts Completed"), &partsQty) ||
        !checkQuantity(ui->txtPartsScrap, QStringLiteral("Parts Scrap"), &partsScrap))
        return false;
    QString error;
    switch (SavePartsQuantities(MainDatabase(), m_timeLogID, partsQty, partsScrap, &error)) {
    case PartsOutcome::Done:
        m_saved = true;
        return true;
    case PartsOutcome::NotFound:
        ShowMessage(QStringLiteral("Timelog record # ") + QString::number(m_timeLogID) +
                        QStringLiteral("  not found! Timelog table may need to be fixed!"),
                    QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return false;
    case PartsOutcome::Failed:
        break;
    }
    ShowMessage(QStringLiteral("The parts quantities could not be saved; nothing was changed.\n\n") + error,
                QMessageBox::Critical, QMessageBox::Ok, kTitle);
    return false;
}
