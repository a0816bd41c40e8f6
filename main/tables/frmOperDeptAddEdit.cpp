#include "frmOperDeptAddEdit.h"

#include "Globals.h"
#include "Help.h"
#include "MessageBox.h"
#include "OperationRules.h"
#include "TavexLibrary.h"
#include "WindowPlacement.h"
#include "ui_frmOperDeptAddEdit.h"

#include <QShortcut>

frmOperDeptAddEdit::frmOperDeptAddEdit(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmOperDeptAddEdit>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(ProgramFolder, 5010); });
    KeyFilter::install(ui->txtDescription, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmOperDeptAddEdit::cmdOK_Click);
    connect(ui->cmdOKNew, &QPushButton::clicked, this, &frmOperDeptAddEdit::cmdOKNew_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmOperDeptAddEdit::cmdCancel_Click);
    FixDialogSize(this);
}

frmOperDeptAddEdit::~frmOperDeptAddEdit() = default;

bool frmOperDeptAddEdit::isNew() const {
    return m_mode == QLatin1String("New");
}

bool frmOperDeptAddEdit::startUp(const QString &mode, qint64 id) {
    m_mode = mode;
    m_id = isNew() ? 0 : id;
    m_changed = false;
    if (isNew()) {
        setWindowTitle(QStringLiteral("New Department"));
        ClearEntry();
    } else {
        setWindowTitle(QStringLiteral("Edit Department"));
        ui->cmdOKNew->setEnabled(false);
        m_title = windowTitle();
        if (!LoadEntry(m_id))
            return false;
    }
    m_title = windowTitle();
    exec();
    return m_changed;
}

void frmOperDeptAddEdit::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

bool frmOperDeptAddEdit::LoadEntry(qint64 id) {
    QString error;
    const std::optional<QString> name = LoadOperDepartment(MainDatabase(), id, &error);
    if (!name) {
        ShowMessage(error.isEmpty()
                        ? QString::number(id) + QStringLiteral(" record id not found! Operdepartment "
                                                               "table may need to be fixed!")
                        : error,
                    QMessageBox::Critical, QMessageBox::Ok, m_title);
        return false;
    }
    ui->txtDescription->setText(*name);
    return true;
}

void frmOperDeptAddEdit::ClearEntry() {
    ui->txtDescription->clear();
}

void frmOperDeptAddEdit::warn(const QString &text) {
    ShowMessage(text, QMessageBox::Warning, QMessageBox::Ok, m_title);
    ui->txtDescription->setFocus();
}

bool frmOperDeptAddEdit::CheckEntry() {
    const QString name = ui->txtDescription->text();
    if (name.isEmpty()) {
        warn(QStringLiteral("Description may not be blank!"));
        return false;
    }
    if (OperDepartmentExists(MainDatabase(), name, m_id)) {
        warn(name + QStringLiteral(" already exists!"));
        return false;
    }
    return true;
}

bool frmOperDeptAddEdit::SaveEntry() {
    const QString name = ui->txtDescription->text();
    qint64 id = m_id;
    QString error;
    switch (SaveOperDepartment(MainDatabase(), id, name, &error)) {
    case CatalogueSave::Saved:
        m_changed = true;
        return true;
    case CatalogueSave::Duplicate:
        warn(name + QStringLiteral(" already exists!"));
        return false;
    case CatalogueSave::NotFound:
        ShowMessage(QString::number(m_id) +
                        QStringLiteral(" record id not found! Operdepartment table may need to be fixed!"),
                    QMessageBox::Critical, QMessageBox::Ok, m_title);
        return false;
    case CatalogueSave::Failed:
        break;
    }
    ShowMessage(QStringLiteral("The department could not be saved.\n\n") + error, QMessageBox::Critical,
                QMessageBox::Ok, m_title);
    return false;
}

void frmOperDeptAddEdit::cmdOK_Click() {
    if (CheckEntry() && SaveEntry())
        accept();
}

void frmOperDeptAddEdit::cmdOKNew_Click() {
    if (!CheckEntry() || !SaveEntry())
        return;
    ClearEntry();
    ui->txtDescription->setFocus();
}

void frmOperDeptAddEdit::cmdCancel_Click() {
    reject();
}
