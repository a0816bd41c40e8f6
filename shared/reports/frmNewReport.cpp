#include "frmNewReport.h"

#include "Globals.h"
#include "Help.h"
#include "MessageBox.h"
#include "WindowPlacement.h"
#include "frmImportSelected.h"
#include "ui_frmNewReport.h"

#include <QDir>
#include <QShortcut>

frmNewReport::frmNewReport(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmNewReport>()) {
    ui->setupUi(this);
    setFixedSize(size());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(ProgramFolder, 7070); });

    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmNewReport::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmNewReport::cmdCancel_Click);
    connect(ui->filReport, &QListWidget::itemDoubleClicked, this, &frmNewReport::filReport_DblClick);

    // Templates must already lie in the program folder: only its files are offered.
    const QDir folder(ProgramFolder);
    ui->filReport->addItems(
        folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

frmNewReport::~frmNewReport() = default;

int frmNewReport::startUp() {
    return exec();
}

void frmNewReport::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void frmNewReport::cmdSelect_Click() {
    const QList<QListWidgetItem *> chosen = ui->filReport->selectedItems();
    if (chosen.isEmpty()) {
        ShowMessage(QStringLiteral("Nothing Selected!."), QMessageBox::Warning, QMessageBox::Ok,
                    QStringLiteral("Selection Error"));
        return;
    }
    fname = chosen.first()->text();
    // The import dialog takes this one's place over the catalogue window; cancelling it
    // does not bring the file list back.
    frmImportSelected import(fname, reportType, parentWidget(), reportTypes, systemMessages);
    accept();
    imported = import.startUp() == QDialog::Accepted;
}

void frmNewReport::cmdCancel_Click() {
    reject();
}

void frmNewReport::filReport_DblClick() {
    cmdSelect_Click();
}
