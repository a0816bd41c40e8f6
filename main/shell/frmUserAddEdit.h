#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmUserAddEdit;
}
struct UserEntry;

// Adds users (mode "New") or changes one (mode "Edit"): login name, display name and
// password. The dialog stores its rows itself and tells its caller only whether it did.
class frmUserAddEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmUserAddEdit(QWidget *parent = nullptr);
    ~frmUserAddEdit() override;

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
    bool LoadUser();
    void ClearFields();
    bool ValidateUser();
    bool SaveUser();
    void txtPassword_Change();
    UserEntry entry() const;

    std::unique_ptr<Ui::frmUserAddEdit> ui;
    bool m_edit = false;
    qint64 m_id = 0;
    bool m_saved = false;
};
