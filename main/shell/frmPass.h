#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmPass;
}

// The logged-in user changes his own password: the old one, the new one and the new one again.
// Stands on a plain QDialog: one change of one's own password, with no modes.
class frmPass : public QDialog {
    Q_OBJECT
public:
    explicit frmPass(QWidget *parent = nullptr);
    ~frmPass() override;

    // Shows the window modally for the logged-in user; returns when it has closed. An account
    // deleted since the login is told so, and the window is not shown.
    void Update();

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::frmPass> ui;
};
