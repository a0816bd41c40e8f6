#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmLogin;
}
class QLineEdit;
class QPushButton;

// The login dialog. After it closes, `action` holds "E" when the user cancelled,
// and lngIDUser / lngGroupID describe the accepted Users row otherwise.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);
    ~frmLogin() override;

    qint32 lngGroupID = 0;
    qint32 lngIDUser = 0;

    QLineEdit *txtUserID() const;
    QLineEdit *txtUserPassword() const;
    QLineEdit *action() const;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    std::unique_ptr<Ui::frmLogin> ui;
};
