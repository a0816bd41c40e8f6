#include "StopAllWindow.h"

#include "MessageBox.h"
#include "ProgressPacer.h"
#include "TerminalMain.h"
#include "ui_StopAllWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStringList>

namespace Barcode {

namespace {
const QString kCancel = QStringLiteral("&Cancel");
const QString kClose = QStringLiteral("&Close");
} // namespace

StopAllWindow::StopAllWindow(const QString &caption, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::StopAllWindow>()) {
    ui->setupUi(this);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &StopAllWindow::cmdCancel_Click);
}

StopAllWindow::~StopAllWindow() = default;

QString StopAllWindow::StopQuestion(const QString &firstLine, const QString &thirdLine,
                                    const QString &shortQuestion) {
    if (!PartsQtyOnSetting)
        return shortQuestion;
    return QStringList{
        firstLine, QStringLiteral("are currently prompted to enter the quantities of Parts Completed"),
        thirdLine, QStringLiteral("them to zero."),
        QString(), QStringLiteral("Are you sure you want to do this?")}
        .join(QLatin1Char('\n'));
}

bool StopAllWindow::askAndRun(const QString &question, const QString &title) {
    if (ShowMessage(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, title) !=
        QMessageBox::Yes)
        return false;
    setWindowModality(Qt::ApplicationModal);
    show();
    runCommand();
    if (isVisible())
        exec();
    return true;
}

void StopAllWindow::runCommand() {
    ui->cmdCancel->hide();
    ui->pbar1->hide();
    ui->lblMsg->hide();
    ui->lblpbar->hide();
    m_stop = false;

    ui->lblMsg->setText(searchingText());
    ui->lblMsg->show();
    QString error;
    const std::optional<int> total = collectItems(&error);
    if (!total) {
        BeepMessage(error, 10);
        ui->lblMsg->setText(error);
        finish();
        return;
    }
    if (*total == 0) {
        ui->lblMsg->setText(nothingText());
        finish();
        return;
    }
    ui->lblMsg->hide();
    ui->cmdCancel->setText(kCancel);
    ui->cmdCancel->show();
    ui->pbar1->setRange(0, *total);
    ui->pbar1->setValue(0);
    ui->pbar1->show();
    ui->lblpbar->show();

    m_running = true;
    int failed = 0;
    QString firstFailure;
    int count = 0;
    for (; count < *total; ++count) {
        ShowProgress(ui->pbar1, count + 1);
        ui->lblpbar->setText(QString::number(qRound((count + 1) * 100.0 / *total)) + QLatin1Char('%'));
        emit progressed(count + 1, *total);
        QApplication::processEvents();
        if (m_stop)
            break;
        const TimeLogResult result = runItem(count);
        // Closed elsewhere meanwhile: nothing is left to do for it.
        if (result.outcome == TimeLogOutcome::Failed) {
            ++failed;
            if (firstFailure.isEmpty())
                firstFailure = result.error;
            BeepMessage(result.error, 10);
        }
    }
    m_running = false;
    QString message;
    if (failed > 0) {
        message = failedText(failed, *total, firstFailure);
        ui->lblpbar->clear();
    } else if (count < *total) {
        message = QStringLiteral("Stopped: %1 of %2 done.").arg(count).arg(*total);
    } else {
        ui->lblpbar->setText(completeText());
    }
    if (const QString notes = endNotes(); !notes.isEmpty())
        message = message.isEmpty() ? notes : message + QLatin1Char('\n') + notes;
    if (!message.isEmpty()) {
        ui->lblMsg->setText(message);
        ui->lblMsg->show();
    }
    finish();
}

void StopAllWindow::finish() {
    ui->cmdCancel->setText(kClose);
    ui->cmdCancel->show();
    ui->cmdCancel->setFocus();
}

void StopAllWindow::cmdCancel_Click() {
    if (!m_running && ui->cmdCancel->text() == kClose)
        done(QDialog::Accepted);
    m_stop = true;
}

void StopAllWindow::reject() {
    cmdCancel_Click();
}

void StopAllWindow::closeEvent(QCloseEvent *event) {
    // The window stays until the run is over: closing it mid-run only stops the run.
    if (m_running) {
        m_stop = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace Barcode
