#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class HoldMsg;
}

namespace Barcode {

// The timed message of the terminal: one line across the top of the main window's client area that
// tells the person at the scanner what happened, and goes by itself after its seconds, so nobody has to
// press a key between two scans. A key pressed while it has the focus closes it at once. It never takes
// the focus from the window being worked in.
// Stands on a plain QWidget: a message line, not a window of its own.
class HoldMsg : public QWidget {
    Q_OBJECT
public:
    // Over mainWindow when given (it also owns the message), else at the top left of the screen.
    explicit HoldMsg(QWidget *mainWindow = nullptr);
    ~HoldMsg() override;

    // The seconds to stay and the text, taken when the message is shown.
    void TimerInterval(int seconds);
    void Msg(const QString &text);

    // Shows the message with the values given, counting its seconds from now; a message already on
    // screen takes the new text and starts counting again.
    void showMessage();

    QString message() const { return m_msg; }
    int seconds() const { return m_seconds; }

    // One tick of Timer1 (every second): the message closes once its whole seconds have passed on the
    // terminal's clock (ScanningWindow::Now). Public so tests can tick it at a set clock.
    void timerTick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeOverMainWindow();

    std::unique_ptr<Ui::HoldMsg> ui;
    QTimer Timer1;
    QPointer<QWidget> m_mainWindow;
    int m_seconds = 10;
    QString m_msg;
    QDateTime m_shownAt;
};

} // namespace Barcode
