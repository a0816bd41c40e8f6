#pragma once

#include "TimeLog.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class StopAllWindow;
}

namespace Barcode {

// The window of a run that stops everybody's work item by item (Suspend All, Sign-out All): a message
// line, a progress bar with its percentage, and one button that stops the run ("&Cancel") and, once the
// run is over, closes the window ("&Close"). A stopped run leaves the items not reached as they were;
// the items done stay done.
//
// An item that another workstation closed meanwhile is passed over. An item whose write fails is told
// to the person at the scanner with its reason and the run goes on with the next one (each item is its
// own transaction, so one bad row does not keep everybody else's work open); the window then ends with
// how many failed in place of its completion text.
// Stands on a plain QDialog: the progress of a run, no record.
class StopAllWindow : public QDialog {
    Q_OBJECT
public:
    ~StopAllWindow() override;

    // Runs the command now: searching, then every item with its progress; the button reads "&Close" at
    // the end. Window events run between items, which is when a press of the button is seen.
    void runCommand();

    // "&Cancel" stops the run before its next item; "&Close" closes the window.
    void cmdCancel_Click();
    // Esc and the close box press the button.
    void reject() override;

signals:
    // Before each item, once its progress is shown (count from 1), and before the stop is looked at.
    void progressed(int count, int total);

protected:
    StopAllWindow(const QString &caption, QWidget *parent);

    // The question before a run: the short one, or, when the shop asks for parts quantities
    // (PartsQtyOnSetting), the warning that the quantities the employees would be asked for become zero,
    // with its first and third lines naming the run.
    static QString StopQuestion(const QString &firstLine, const QString &thirdLine,
                                const QString &shortQuestion);

    // Asks the question (Yes/No, question icon); on Yes shows the window modally, runs the command and
    // waits for the window to close. True when the user said Yes.
    bool askAndRun(const QString &question, const QString &title);

    virtual QString searchingText() const = 0;
    virtual QString nothingText() const = 0;
    virtual QString completeText() const = 0;
    // The failures at the end: how many of all failed, and the first one's reason.
    virtual QString failedText(int failed, int total, const QString &why) const = 0;
    // Reads the items; their number, or nullopt with *error.
    virtual std::optional<int> collectItems(QString *error) = 0;
    virtual TimeLogResult runItem(int index) = 0;
    // What the run has to tell besides how it ended (shown on the message line below it); none by
    // default.
    virtual QString endNotes() const { return {}; }

    void closeEvent(QCloseEvent *event) override;

private:
    void finish();

    std::unique_ptr<Ui::StopAllWindow> ui;
    bool m_stop = false;
    bool m_running = false;
};

} // namespace Barcode
