#pragma once

#include "FoundList.h"

#include <QTimer>

class QPushButton;

// The jobs whose part number matches the pattern (the old engine's LIKE: *, ?, #, [...], bound),
// with the columns "Found Jobs" shows, by job number; unshipped ones only when activeOnly.
FindQuery JobPartQuery(const QString &pattern, bool activeOnly);

// "Found Jobs", the list of "G&oto Part": the jobs whose part number matches a pattern, by job
// number. While it is open the job window behind it follows the highlighted row, a tenth of a
// second after each move (Timer1), so the user sees each job before choosing. Select stays
// disabled until the first such move; then Enter and Escape both press it, as does a
// double-click on a row. Cancel leaves the job window on the job it last followed.
class frmJobFound : public FoundList {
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

    bool selectEnabled() const;
    QTimer *timer() { return &Timer1; }

    // The timer's work: Select follows whether a row is highlighted, and the job window moves to
    // that row's job.
    void Timer1_Timer();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Resize();
    void setSelectEnabled(bool enabled);
    void moveJobWindow(qint64 jobNo);
    int pixels(int twips) const;
    int twips(int pixels) const;

    QPushButton *m_select = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer Timer1;
};
