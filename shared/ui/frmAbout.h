#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmAbout;
}

// The About box: program title, build version, and a way to the system information.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
    ~frmAbout() override;

    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Would start the system information program; says that none is available.
    void StartSysInfo();

private:
    std::unique_ptr<Ui::frmAbout> ui;
};
