#pragma once

#include "ShiftPass.h"
#include "ShiftTimetable.h"

#include <QMainWindow>
#include <QSqlDatabase>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class QTreeWidget;
class QWidget;

// The tray program's one window: the timetable with each row's mark, the details log of what the
// passes did, the status and progress of the action under way, and the notification-area icon.
// Every ten seconds its timer runs a pass of the timetable (ShiftPassRunner).
// Stands on QMainWindow: the tray program's one window, with its notification-area icon.
class frmVorlo : public QMainWindow {
    Q_OBJECT

public:
    // The most details lines kept; the next line first drops kDetailsDropped of the oldest.
    static constexpr int kDetailsMost = 201;
    static constexpr int kDetailsDropped = 100;

    frmVorlo(const QSqlDatabase &db, bool partsQtyOn, QWidget *parent = nullptr);
    ~frmVorlo() override;

    // The clock of the passes and the details lines; empty = the local clock. For tests.
    void setClock(TimeLogClock clock) { m_clock = std::move(clock); }
    // The tray program's lock, held by the program while it runs: each pass first makes sure it is
    // still held, and once another workstation holds it the passes end (the window stays, passive).
    void setTrayLock(ProgramLock *lock) { m_runner->setTrayLock(lock); }

    // Sets the window up, loads the timetable and runs the first pass. False when the timetable is
    // empty (said so) or cannot be read: the program then ends.
    bool Startup();

    // Appends one line to the details log.
    void AddProcessRow(const QString &process, const QString &employee, const QString &time,
                       const QString &jobNo, const QString &operation, const QString &shift);
    // One pass of the timetable (the timer's tick).
    void RunShiftTimers();
    // Shows the window in its normal state and takes the notification icon away (a double-click on
    // the icon, or the office program's restore request).
    void restoreFromTray();

    bool isBusy() const { return m_runner && m_runner->isBusy(); }
    // Whether the passes ended because another workstation runs the timetable now.
    bool isStopped() const { return m_runner && m_runner->isStopped(); }
    const ShiftTimetable &timetable() const { return m_timetable; }

signals:
    // The user confirmed the exit: the program ends.
    void exited();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void SetupLists();
    bool LoadShiftTimers();
    void EnableTimerAndExit(bool enabled);
    void showTimetableMarks();
    void showIcon();
    void hideIcon();
    void cmdDetails_Click();
    void Check1_Click();
    void layoutDetails();
    // Moves the window wholly onto its screen's available area; `corner`: into its bottom right.
    void keepOnScreen(bool corner);
    QDateTime now() const;

    QSqlDatabase m_db;
    bool m_partsQtyOn;
    TimeLogClock m_clock;
    ShiftTimetable m_timetable;
    std::unique_ptr<ShiftPassRunner> m_runner;
    bool m_loading = false;
    bool m_detailsShown = false;
    bool m_confirmedExit = false;
    int m_startWidth = 0;

    QLabel *Label2;
    QTreeWidget *lvShiftsTimer;
    QWidget *picPartsQtyOn;
    QLabel *lblPartsQtyOn;
    QPushButton *cmdExit;
    QPushButton *cmdDetails;
    QCheckBox *Check1;
    QLabel *lblPbar;
    QProgressBar *Pbar;
    QTreeWidget *lvProcess;
    QTimer *Timer1;
    QSystemTrayIcon *m_icon = nullptr;
};
