#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmGroupAddEdit;
}

// Adds groups (mode "New") or renames one (mode "Edit"); the twin of the user dialog.
class frmGroupAddEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmGroupAddEdit(QWidget *parent = nullptr);
    ~frmGroupAddEdit() override;

    // Shows the dialog modally and returns true when at least one row was stored while it
    // was open. An Edit of a row that no longer exists says so and does not show it.
    bool startUp(const QString &mode, qint64 id);
    // What startUp does before the dialog shows; false when it is not to show.
    bool prepare(const QString &mode, qint64 id);
    bool saved() const { return m_saved; }

    void cmdOK_Click();
    void cmdOKNew_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool LoadGroup();
    void ClearFields();
    bool ValidateGroup();
    bool SaveGroup();

    std::unique_ptr<Ui::frmGroupAddEdit> ui;
    bool m_edit = false;
    qint64 m_id = 0;
    bool m_saved = false;
};
