#include "frmDBMaint.h"

#include "Compaction.h"
#include "Globals.h"
#include "MDIMain.h"
#include "MessageBox.h"
#include "TavexMain.h"
#include "WaitCursor.h"
#include "WindowRegistry.h"
#include "ui_frmDBMaint.h"

#include <QCoreApplication>

namespace {

// The child windows close by their own rules; one that keeps unsaved work stops the compaction.
bool closeChildWindows() {
    if (MDIMain *main = MainWindow())
        return main->closeChildWindows();
    return WindowRegistry::instance().closeAll();
}

} // namespace

frmDBMaint::frmDBMaint(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmDBMaint>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->picWait->hide();
    connect(ui->cmdRun, &QPushButton::clicked, this, &frmDBMaint::cmdRun_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmDBMaint::cmdCancel_Click);
}

frmDBMaint::~frmDBMaint() = default;

bool frmDBMaint::startUp(QString &process, bool &noShow) {
    m_process = process;
    if (process == QLatin1String("Compact")) {
        setWindowTitle(QStringLiteral("Compact Database"));
        ui->lblProcess->setText(QStringLiteral(
            "As the users change data, the database file can become fragmented and use more disk space than "
            "is necessary. Run this Compact Database option periodically to compact your database to "
            "defragment the database file. The compacted database is usually smaller and often runs "
            "faster."));
        ui->lblWait->setText(QStringLiteral("Please wait while compacting the database..."));
    }
    if (!noShow)
        exec();
    return true;
}

void frmDBMaint::cmdRun_Click() {
    if (ShowMessage(QStringLiteral("Make sure that everyone is off the system.\n\nSTART?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                    m_process + QStringLiteral(" Database")) != QMessageBox::Yes)
        return;
    if (!closeChildWindows()) {
        accept();
        return;
    }
    ui->fraButtons->hide();
    ui->picWait->show();
    QCoreApplication::processEvents();

    CompactionReport report;
    if (SharedConnection *connection = MainConnection()) {
        WaitCursor hourglass;
        report = CompactProgramDatabase(connection, QLatin1String(kMainConnection));
    } else {
        report.code = QStringLiteral("1");
        report.step = QStringLiteral("Taking the database for the compaction");
        report.description = QStringLiteral("The program has no database open.");
    }
    ui->picWait->hide();
    QCoreApplication::processEvents();

    if (!report.reopened) {
        // Every window works on the main connection: without it the program cannot go on.
        ShowMessage(report.description +
                        QStringLiteral("\n\nTavex cannot go on without its database and ends now."),
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Tavex"));
        accept();
        QCoreApplication::exit(1);
        return;
    }
    if (report.compacted)
        ShowMessage(QStringLiteral("Process Completed!"), QMessageBox::Information, QMessageBox::Ok,
                    windowTitle());
    else
        ShowMessage(
            QStringLiteral("Unable to Compact the Database at this time. Please report to the supervisor "
                           "the following errors:\nError #: %1\nDescription: %2: %3")
                .arg(report.code, report.step, report.description),
            QMessageBox::NoIcon, QMessageBox::Ok, QStringLiteral("Tavex"));
    accept();
}

void frmDBMaint::cmdCancel_Click() {
    reject();
}
