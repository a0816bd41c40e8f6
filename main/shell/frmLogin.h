#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmLogin;
}
class QLineEdit;
class QPushButton;

// The login dialog. It is accepted only with a valid login, and lngIDUser / lngGroupID
// then describe the Users row; closing it any other way is Cancel (rejected).
// Stands on a plain QDialog: it checks a login and writes nothing.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);
    ~frmLogin() override;

    qint32 lngGroupID = 0;
    qint32 lngIDUser = 0;

    QLineEdit *txtUserID() const;
    QLineEdit *txtUserPassword() const;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::frmLogin> ui;
};
