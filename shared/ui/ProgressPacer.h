#pragma once

#include <QString>

#include <functional>
#include <optional>

class QProgressBar;

// Moves a progress bar without painting it there and then. QProgressBar::setValue repaints the bar
// at once on every step it can see, and in a loop over a list's rows those paints took longer than
// the rows themselves; with its updates held the step shows with the window's next paint instead.
void ShowProgress(QProgressBar *bar, int value);

// Paces what a long loop does to show that it goes on (a progress bar's step, letting waiting events
// through): once the first step is done, and then at most once every interval, so a loop of many
// short steps spends its time on its work. Every loop that fills a list or a tree row by row goes
// through one.
class ProgressPacer {
public:
    // Milliseconds from any start, never going back.
    using Clock = std::function<qint64()>;
    static constexpr qint64 kInterval = 50;

    // Paced by the monotonic clock unless a caller gives another.
    explicit ProgressPacer(Clock clock = {});

    // Whether showing progress is due now: at the first call, then when an interval has gone by
    // since it was last due.
    bool due();
    // As new: the next call is due.
    void restart() { m_last.reset(); }

private:
    Clock m_clock;
    std::optional<qint64> m_last;
};

// A progress bar that a fill loop steps once a row. A fill that ends within an interval shows no
// bar at all: showing it and hiding it again laid the whole window out twice for a bar nobody saw
// painted. A longer one shows the bar once an interval has gone by, and moves it then and at most
// once every interval after, letting the window paint it (but taking no user input) rather than
// repainting it there and then; finish() puts it back to 0 and hides it.
class PacedProgress {
public:
    explicit PacedProgress(QProgressBar *bar, ProgressPacer::Clock clock = {});

    // A new run of `maximum` steps, the bar showing `format` once it shows.
    void start(int maximum, const QString &format);
    // One more step done.
    void step();
    void finish();

    // The steps done since start().
    int done() const { return m_done; }

private:
    QProgressBar *m_bar;
    ProgressPacer m_pacer;
    int m_done = 0;
};
