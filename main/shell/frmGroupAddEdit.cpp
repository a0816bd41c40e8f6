#include "frmGroupAddEdit.h"

#include "Globals.h"
#include "TextLimit.h"
#include "ui_frmGroupAddEdit.h"

namespace {
constexpr int kGroupNameLimit = 30;
} // namespace

frmGroupAddEdit::frmGroupAddEdit(QWidget *parent)
    : SecurityAddEdit(QStringLiteral("Group"), parent), ui(std::make_unique<Ui::frmGroupAddEdit>()) {
    ui->setupUi(this);
    TextLimit::install(ui->txtGroupName, kGroupNameLimit);
    connectButtons(ui->cmdOK, ui->cmdOKNew, ui->cmdCancel);
}

frmGroupAddEdit::~frmGroupAddEdit() = default;

bool frmGroupAddEdit::load() {
    QString error;
    const auto group = ReadSecurityGroup(MainDatabase(), rowID(), &error);
    if (!loaded(error, group.has_value()))
        return false;
    ui->txtGroupName->setText(group->groupName);
    return true;
}

void frmGroupAddEdit::ClearFields() {
    ui->txtGroupName->clear();
}

std::optional<Refusal> frmGroupAddEdit::validate() {
    return ValidateGroup(MainDatabase(), ui->txtGroupName->text(), rowID());
}

SaveResult frmGroupAddEdit::save() {
    return SaveSecurityGroup(MainDatabase(), rowID(), ui->txtGroupName->text());
}

QString frmGroupAddEdit::notFoundMessage() const {
    return GroupNotFoundMessage(rowID());
}

QWidget *frmGroupAddEdit::firstField() const {
    return ui->txtGroupName;
}
