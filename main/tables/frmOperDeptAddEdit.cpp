#include "frmOperDeptAddEdit.h"

#include "Globals.h"
#include "MessageBox.h"
#include "OperationRules.h"
#include "TavexLibrary.h"
#include "ui_frmOperDeptAddEdit.h"

frmOperDeptAddEdit::frmOperDeptAddEdit(QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmOperDeptAddEdit>()) {
    ui->setupUi(this);
    KeyFilter::install(ui->txtDescription, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    Setup setup;
    setup.captionAdd = QStringLiteral("New Department");
    setup.captionEdit = QStringLiteral("Edit Department");
    setup.helpAdd = setup.helpEdit = 5010;
    setUp(setup, {ui->cmdOK, ui->cmdCancel, ui->cmdOKNew});
}

frmOperDeptAddEdit::~frmOperDeptAddEdit() = default;

bool frmOperDeptAddEdit::startUp(FormMode mode, qint64 id) {
    setMode(mode);
    m_id = isNew() ? 0 : id;
    m_changed = false;
    m_title = windowTitle();
    if (isNew()) {
        ClearEntry();
    } else if (!LoadEntry(m_id)) {
        return false;
    }
    exec();
    return m_changed;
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

bool frmOperDeptAddEdit::SaveRecord() {
    return CheckEntry() && SaveEntry();
}

void frmOperDeptAddEdit::ClearForNext() {
    ClearEntry();
    ui->txtDescription->setFocus();
}
