#pragma once

#include "PartFoundList.h"

#include <QTimer>

// The jobs whose part number matches the pattern (the old engine's LIKE: *, ?, #, [...], bound),
// with the columns "Found Jobs" shows, by job number; unshipped ones only when activeOnly.
FindQuery JobPartQuery(const QString &pattern, bool activeOnly);

// "Found Jobs", the list of "G&oto Part": the jobs whose part number matches a pattern, by job
// number. While it is open the job window behind it follows the highlighted row, a tenth of a
// second after each move (Timer1), so the user sees each job before choosing. Select stays
// disabled until the first such move; then Enter and Escape both press it, as does a
// double-click on a row. Cancel leaves the job window on the job it last followed.
// Stands on PartFoundList, the list-and-query base.
class frmJobFound : public PartFoundList {
    Q_OBJECT
public:
    // The job window it moves is its parent when that is a record window, else the one the
    // window catalogue opens as "frmJob".
    explicit frmJobFound(QWidget *parent = nullptr);

    static FoundListSetup listSetup();
    static constexpr int kFollowDelay = 100; // ms

    // Searches. Nothing found: "Part(s) not found!" and false, nothing shown. Otherwise shows the
    // list modally and returns true when it has closed, chosen or not (FoundList::ChosenKey).
    bool startUp(const QString &pattern, bool activeOnly);

    QTimer *timer() { return &Timer1; }

    // The timer's work: Select follows whether a row is highlighted, and the job window moves to
    // that row's job.
    void Timer1_Timer();

private:
    void moveJobWindow(qint64 jobNo);

    QTimer Timer1;
};
