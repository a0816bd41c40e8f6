#include "frmFolderNewEdit.h"

#include "CribGlobals.h"
#include "CribWrites.h"
#include "MessageBox.h"
#include "TavexLibrary.h"
#include "frmTree.h"
#include "ui_frmFolderNewEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace Crib {

namespace {

const QString kSystemMessage = QStringLiteral("System Message");

} // namespace

frmFolderNewEdit::frmFolderNewEdit(FolderTable table, frmTree *explorer, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmFolderNewEdit>()), m_table(table), m_explorer(explorer) {
    ui->setupUi(this);
    setModal(true);
    const bool type = table == FolderTable::Types;
    setObjectName(type ? QStringLiteral("frmTypeNewEdit") : QStringLiteral("frmLocationNewEdit"));
    ui->txtType->setObjectName(type ? QStringLiteral("txtType") : QStringLiteral("txtLocation"));
    ui->cmdOKNew->setObjectName(type ? QStringLiteral("cmdOKNew") : QStringLiteral("cmdOkNew"));
    ui->Frame1->setTitle(type ? QStringLiteral("Enter the Type Description")
                              : QStringLiteral("Enter the Location Description"));
    ui->txtType->setMaxLength(kFolderDescriptionLength);
    // A "\" would split the name in a folder's path; quotes and "|" never belonged in one.
    KeyFilter::install(ui->txtType, FilterSets::AnyCharacter, true, FilterSets::NoTreeBreakers);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmFolderNewEdit::cmdOK_Click);
    connect(ui->cmdOKNew, &QPushButton::clicked, this, &frmFolderNewEdit::cmdOKNew_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmFolderNewEdit::~frmFolderNewEdit() = default;

QLineEdit *frmFolderNewEdit::box() const {
    return ui->txtType;
}

QPushButton *frmFolderNewEdit::okNewButton() const {
    return ui->cmdOKNew;
}

void frmFolderNewEdit::Startup(const QString &mode, qint64 folderId, const QString &description,
                               qint64 parentId, const QString &parentPath, bool &saved) {
    m_mode = mode;
    m_folderId = folderId;
    m_parentId = parentId;
    m_saved = false;
    const bool type = m_table == FolderTable::Types;
    if (mode != QLatin1String("New")) {
        setWindowTitle(type ? QStringLiteral("Edit Tool Type") : QStringLiteral("Edit Tool Location"));
        ui->txtType->setText(description);
        ui->cmdOKNew->setEnabled(false);
    } else {
        setWindowTitle((type ? QStringLiteral("New Tool Type in ") : QStringLiteral("New Tool Location in ")) +
                       parentPath);
        ui->txtType->clear();
        ui->cmdOKNew->setEnabled(true);
    }
    ui->txtType->setFocus();
    exec();
    saved = m_saved;
}

void frmFolderNewEdit::ValidData(bool &valid) {
    valid = false;
    const QString text = ui->txtType->text();
    QString problem = FolderTextProblem(m_table, text);
    if (problem.isEmpty()) {
        QString error;
        const std::optional<bool> taken =
            FolderNameTaken(gDatabase(), m_table, text, m_mode == QLatin1String("New") ? 0 : m_folderId, &error);
        if (!taken)
            problem = error;
        else if (*taken)
            problem = DuplicateFolderMessage(m_table);
    }
    if (!problem.isEmpty()) {
        ui->txtType->setFocus();
        ShowMessage(problem, QMessageBox::Information, QMessageBox::Ok, kSystemMessage);
        return;
    }
    valid = true;
}

void frmFolderNewEdit::SaveRecord(bool &done) {
    done = false;
    const QString text = ui->txtType->text();
    const bool isNew = m_mode == QLatin1String("New");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The checks run again in the write's transaction: another workstation may have made the name
    // or deleted the folder since ValidData.
    const WriteOutcome outcome = isNew ? CreateFolder(gDatabase(), m_table, m_parentId, text)
                                       : RenameFolder(gDatabase(), m_table, m_folderId, text);
    QApplication::restoreOverrideCursor();
    if (!outcome.done()) {
        ShowMessage(outcome.result == WriteResult::Failed
                        ? QStringLiteral("Unable to save data.\n\nError: ") + outcome.message
                        : outcome.message,
                    QMessageBox::Information, QMessageBox::Ok, kSystemMessage);
        ui->txtType->setFocus();
        return;
    }
    if (m_explorer) {
        if (isNew)
            m_explorer->folderAdded(m_parentId, outcome.ids.value(0), text);
        else
            m_explorer->folderRenamed(m_folderId, text);
    }
    m_saved = true;
    done = true;
}

void frmFolderNewEdit::cmdOK_Click() {
    bool valid = false;
    ValidData(valid);
    if (!valid)
        return;
    bool done = false;
    SaveRecord(done);
    if (done)
        accept();
}

void frmFolderNewEdit::cmdOKNew_Click() {
    bool valid = false;
    ValidData(valid);
    if (!valid)
        return;
    bool done = false;
    SaveRecord(done);
    if (!done)
        return;
    ui->txtType->setFocus();
    ui->txtType->clear();
}

} // namespace Crib
