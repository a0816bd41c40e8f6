#include "frmImportSelected.h"

#include "Globals.h"
#include "Help.h"
#include "MessageBox.h"
#include "ReportCatalogue.h"
#include "WindowPlacement.h"
#include "ui_frmImportSelected.h"

#include <QShortcut>
#include <QTextCursor>

frmImportSelected::frmImportSelected(const QString &fileName, const QString &reportType, QWidget *parent,
                                     const QStringList &types, bool systemMessages)
    : QDialog(parent), ui(std::make_unique<Ui::frmImportSelected>()), m_fileName(fileName),
      m_systemMessages(systemMessages) {
    ui->setupUi(this);
    setFixedSize(size());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->txtName->setMaxLength(kNameLength);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(ProgramFolder, 7000); });

    connect(ui->cmdImport, &QPushButton::clicked, this, &frmImportSelected::cmdImport_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmImportSelected::cmdCancel_Click);
    connect(ui->txtDesc, &QPlainTextEdit::textChanged, this, &frmImportSelected::limitDescription);

    ui->lblRpt->setText(fileName);
    ui->cboRtype->addItems(types.isEmpty() ? ImportReportTypes() : types);
    ui->cboRtype->setCurrentIndex(
        reportType.isEmpty() ? -1 : ui->cboRtype->findText(reportType, Qt::MatchFixedString));
    ui->txtName->clear();
    ui->txtDesc->clear();
}

frmImportSelected::~frmImportSelected() = default;

int frmImportSelected::startUp() {
    return exec();
}

void frmImportSelected::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void frmImportSelected::limitDescription() {
    // A plain text box has no length limit of its own: whatever goes past it is dropped
    // from what was just typed or pasted, before the cursor.
    QPlainTextEdit *box = ui->txtDesc;
    const int excess = box->document()->characterCount() - 1 - kDescriptionLength;
    if (excess <= 0)
        return;
    QTextCursor cursor = box->textCursor();
    const int end = cursor.position() >= excess ? cursor.position() : box->document()->characterCount() - 1;
    cursor.setPosition(end - excess);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    box->setTextCursor(cursor);
}

void frmImportSelected::cmdImport_Click() {
    const auto refuse = [this](const QString &text, QWidget *focus) {
        if (m_systemMessages)
            ShowMessage(text, QMessageBox::Information, QMessageBox::Ok, QStringLiteral("System Message"));
        else
            ShowMessage(text, QMessageBox::Warning, QMessageBox::Ok, QStringLiteral("Error!"));
        focus->setFocus();
    };
    if (ui->cboRtype->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("You must enter a Report Type!"), ui->cboRtype);
    if (ui->txtName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("You must enter a Name!"), ui->txtName);
    if (ui->txtDesc->toPlainText().trimmed().isEmpty())
        return refuse(QStringLiteral("You must enter a Description!"), ui->txtDesc);

    QString error;
    const NewReport report{ui->txtName->text(), ui->txtDesc->toPlainText(), ui->cboRtype->currentText(),
                           m_fileName};
    if (AddReport(MainDatabase(), report, &error) == 0) {
        // Nothing was written; the entries stay for another try.
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    accept();
}

void frmImportSelected::cmdCancel_Click() {
    reject();
}
