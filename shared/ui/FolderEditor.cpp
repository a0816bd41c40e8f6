#include "FolderEditor.h"

#include "MessageBox.h"
#include "TavexLibrary.h"
#include "ui_FolderEditor.h"

#include <QLineEdit>
#include <QPushButton>

FolderEditor::FolderEditor(const Names &names, QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::FolderEditor>()) {
    ui->setupUi(this);
    setModal(true);
    setObjectName(names.window);
    ui->txtType->setObjectName(names.box);
    ui->cmdOKNew->setObjectName(names.okNew);
    ui->cmdOKNew->setText(names.okNewText);
    ui->Frame1->setTitle(names.frameTitle);
    ui->txtType->setMaxLength(names.maxLength);
    // A "\" would split the name in a folder's path; quotes and "|" never belonged in one.
    KeyFilter::install(ui->txtType, FilterSets::AnyCharacter, true, FilterSets::NoTreeBreakers);
    Setup setup;
    setup.placement = names.placement;
    setup.fixedSize = names.fixedSize;
    setUp(setup, {ui->cmdOK, ui->cmdCancel, ui->cmdOKNew});
}

FolderEditor::~FolderEditor() = default;

QLineEdit *FolderEditor::box() const {
    return ui->txtType;
}

QPushButton *FolderEditor::okNewButton() const {
    return ui->cmdOKNew;
}

void FolderEditor::openAdd(const QString &caption) {
    setCaptions(caption, QString());
    setMode(FormMode::Add);
    box()->clear();
    run();
}

void FolderEditor::openEdit(const QString &caption, const QString &name, bool selectAll) {
    setCaptions(QString(), caption);
    setMode(FormMode::Edit);
    box()->setText(name);
    if (selectAll)
        box()->selectAll();
    run();
}

void FolderEditor::run() {
    m_saved.clear();
    box()->setFocus();
    exec();
}

void FolderEditor::refuse(const QString &text, QMessageBox::Icon icon) {
    ShowMessage(text, icon, QMessageBox::Ok, QStringLiteral("System Message"));
    box()->setFocus();
}

bool FolderEditor::SaveRecord() {
    const QString name = box()->text();
    if (!checkName(name))
        return false;
    const std::optional<SavedFolder> written = writeName(name);
    if (!written)
        return false;
    m_saved << *written;
    return true;
}

void FolderEditor::ClearForNext() {
    box()->clear();
    box()->setFocus();
}
