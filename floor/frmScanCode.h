#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QTimer>

#include <memory>

namespace Ui {
class frmScanCode;
}

namespace Barcode {

// The scan prompt: asks for one scan (a job number, a supervisor's badge), shows in its bar how long it
// will still wait, and gives back what was entered or "ESC". One prompt is made for each question.
// Stands on a plain QDialog: one scan asked and handed back.
class frmScanCode : public QDialog {
    Q_OBJECT
public:
    explicit frmScanCode(QWidget *parent = nullptr);
    ~frmScanCode() override;

    // The prompt line.
    void Prompt(const QString &text);
    // Masks the entry with "*" (a badge) or shows it as typed; either way the entry is cleared.
    void Hidden(bool hidden);
    // How long the prompt waits without a key or a mouse movement before it gives up; 0 waits for ever.
    void WaitSeconds(int seconds);
    // What was entered: the entry as typed, or "ESC" when it was blank, cancelled or timed out.
    QString Entered() const { return m_entered; }
    // The caption; an empty text leaves it as it is.
    void formTitle(const QString &caption);

    void cmdOk_Click();
    void cmdCancel_Click();

    // One tick of tmrCancel (every half second while there is a wait): gives up once the wait has passed
    // since the last activity on the terminal's clock (ScanningWindow::Now), else lets the bar show the
    // time left. Public so tests can tick it at a set clock.
    void timerTick();

    // Cancel, Esc and the close box all answer "ESC".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Full bar and the wait counted from now: on loading and on every activation.
    void restartWait();
    void txtInput_Change();

    std::unique_ptr<Ui::frmScanCode> ui;
    QTimer tmrCancel;
    int m_waitSeconds = 0;
    QDateTime m_lastActivity;
    QString m_entered;
};

} // namespace Barcode
