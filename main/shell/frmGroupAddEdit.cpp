#include "frmGroupAddEdit.h"

#include "Globals.h"
#include "MessageBox.h"
#include "SecurityRules.h"
#include "TextLimit.h"
#include "WindowPlacement.h"
#include "ui_frmGroupAddEdit.h"

namespace {
constexpr int kGroupNameLimit = 30;

void showRefusal(QWidget *dialog, const Refusal &refusal) {
    ShowMessage(refusal.message, refusal.failure ? QMessageBox::Critical : QMessageBox::Warning,
                QMessageBox::Ok, dialog->windowTitle());
    if (auto *box = dialog->findChild<QWidget *>(refusal.focus))
        box->setFocus();
}
} // namespace

frmGroupAddEdit::frmGroupAddEdit(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmGroupAddEdit>()) {
    ui->setupUi(this);
    FixDialogSize(this);
    TextLimit::install(ui->txtGroupName, kGroupNameLimit);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmGroupAddEdit::cmdOK_Click);
    connect(ui->cmdOKNew, &QPushButton::clicked, this, &frmGroupAddEdit::cmdOKNew_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmGroupAddEdit::cmdCancel_Click);
}

frmGroupAddEdit::~frmGroupAddEdit() = default;

bool frmGroupAddEdit::prepare(const QString &mode, qint64 id) {
    m_edit = mode.compare(QLatin1String("Edit"), Qt::CaseInsensitive) == 0;
    m_id = m_edit ? id : 0;
    m_saved = false;
    ClearFields();
    if (!m_edit) {
        setWindowTitle(QStringLiteral("New Group"));
        ui->cmdOKNew->setEnabled(true);
        return true;
    }
    setWindowTitle(QStringLiteral("Edit Group"));
    ui->cmdOKNew->setEnabled(false);
    return LoadGroup();
}

bool frmGroupAddEdit::startUp(const QString &mode, qint64 id) {
    if (!prepare(mode, id))
        return false;
    exec();
    return m_saved;
}

void frmGroupAddEdit::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

bool frmGroupAddEdit::LoadGroup() {
    QString error;
    const auto group = ReadSecurityGroup(MainDatabase(), m_id, &error);
    if (!error.isEmpty()) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    if (!group) {
        ShowMessage(GroupNotFoundMessage(m_id), QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    ui->txtGroupName->setText(group->groupName);
    return true;
}

void frmGroupAddEdit::ClearFields() {
    ui->txtGroupName->clear();
}

bool frmGroupAddEdit::ValidateGroup() {
    const auto refusal = ::ValidateGroup(MainDatabase(), ui->txtGroupName->text(), m_id);
    if (refusal)
        showRefusal(this, *refusal);
    return !refusal;
}

bool frmGroupAddEdit::SaveGroup() {
    const SaveResult result = SaveSecurityGroup(MainDatabase(), m_id, ui->txtGroupName->text());
    switch (result.status) {
    case SaveStatus::Saved:
        m_saved = true;
        return true;
    case SaveStatus::Refused:
        showRefusal(this, result.refusal);
        return false;
    case SaveStatus::Missing:
        // Deleted on another workstation since the dialog opened: there is nothing to save to.
        ShowMessage(GroupNotFoundMessage(m_id), QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        reject();
        return false;
    case SaveStatus::Failed:
        break;
    }
    ShowMessage(result.error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    return false;
}

void frmGroupAddEdit::cmdOK_Click() {
    if (ValidateGroup() && SaveGroup())
        accept();
}

void frmGroupAddEdit::cmdOKNew_Click() {
    if (m_edit || !ValidateGroup() || !SaveGroup())
        return;
    ClearFields();
    ui->txtGroupName->setFocus();
}

void frmGroupAddEdit::cmdCancel_Click() {
    reject();
}
