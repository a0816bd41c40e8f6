#pragma once

#include "SecurityAddEdit.h"

#include <memory>

namespace Ui {
class frmGroupAddEdit;
}

// Adds groups (mode Add) or renames one (mode Edit); the twin of the user dialog.
// Stands on SecurityAddEdit, a RecordDialog.
class frmGroupAddEdit : public SecurityAddEdit {
    Q_OBJECT
public:
    explicit frmGroupAddEdit(QWidget *parent = nullptr);
    ~frmGroupAddEdit() override;

protected:
    bool load() override;
    void ClearFields() override;
    std::optional<Refusal> validate() override;
    SaveResult save() override;
    QString notFoundMessage() const override;
    QWidget *firstField() const override;

private:
    std::unique_ptr<Ui::frmGroupAddEdit> ui;
};
