#pragma once

#include "SecurityAddEdit.h"

#include <memory>

namespace Ui {
class frmUserAddEdit;
}

// Adds users (mode Add) or changes one (mode Edit): login name, display name and
// password.
// Stands on SecurityAddEdit, a RecordDialog.
class frmUserAddEdit : public SecurityAddEdit {
    Q_OBJECT
public:
    explicit frmUserAddEdit(QWidget *parent = nullptr);
    ~frmUserAddEdit() override;

protected:
    bool load() override;
    void ClearFields() override;
    std::optional<Refusal> validate() override;
    SaveResult save() override;
    QString notFoundMessage() const override;
    QWidget *firstField() const override;

private:
    void txtPassword_Change();
    UserEntry entry() const;

    std::unique_ptr<Ui::frmUserAddEdit> ui;
};
