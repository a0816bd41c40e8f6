#include "ProgressPacer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>

void ShowProgress(QProgressBar *bar, int value) {
    const bool updates = bar->updatesEnabled();
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(updates);
}

namespace {
qint64 MonotonicMilliseconds() {
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}
} // namespace

ProgressPacer::ProgressPacer(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(MonotonicMilliseconds)) {}

bool ProgressPacer::due() {
    const qint64 now = m_clock();
    if (m_last && now - *m_last < kInterval)
        return false;
    m_last = now;
    return true;
}

PacedProgress::PacedProgress(QProgressBar *bar, ProgressPacer::Clock clock)
    : m_bar(bar), m_pacer(std::move(clock)) {}

void PacedProgress::start(int maximum, const QString &format) {
    m_done = 0;
    m_bar->setMaximum(maximum);
    ShowProgress(m_bar, 0);
    m_bar->setFormat(format);
    // The start counts as shown: the first step to show is an interval away.
    m_pacer.restart();
    m_pacer.due();
}

void PacedProgress::step() {
    ++m_done;
    if (!m_pacer.due())
        return;
    ShowProgress(m_bar, m_done);
    m_bar->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PacedProgress::finish() {
    ShowProgress(m_bar, 0);
    m_bar->hide();
}
