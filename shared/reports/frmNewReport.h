#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class frmNewReport;
}

// First step of registering a report: the user picks a template file (*.rpt) of the
// program folder. Select hands the file on to the import dialog, which replaces this one.
class frmNewReport : public QDialog {
    Q_OBJECT
public:
    explicit frmNewReport(QWidget *parent = nullptr);
    ~frmNewReport() override;

    // Set before startUp: the report type the import dialog opens on, the types it offers (the
    // office program's when empty) and whether it tells refusals as the crib does.
    QString reportType;
    QStringList reportTypes;
    bool systemMessages = false;
    // After startUp: the chosen file's name, without folder, and whether it was added to
    // the catalogue.
    QString fname;
    bool imported = false;

    // Shows the dialog modally; returns when it and the import dialog behind it have closed.
    int startUp();

    void cmdSelect_Click();
    void cmdCancel_Click();
    void filReport_DblClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::frmNewReport> ui;
};
