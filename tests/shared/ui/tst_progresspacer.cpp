#include "ProgressPacer.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

// The pacing rule, driven by a clock of the test's own: no assertion here depends on how fast
// anything runs.
class TestProgressPacer : public QObject {
    Q_OBJECT
private slots:
    void due_data();
    void due();
    void fillShowsEveryInterval_data();
    void fillShowsEveryInterval();
};

void TestProgressPacer::due_data() {
    QTest::addColumn<QList<qint64>>("times");  // the clock at each call
    QTest::addColumn<QList<bool>>("expected"); // whether each call is due
    QTest::newRow("first call") << QList<qint64>{1000} << QList<bool>{true};
    QTest::newRow("within the interval") << QList<qint64>{0, 1, 49} << QList<bool>{true, false, false};
    QTest::newRow("at the interval") << QList<qint64>{0, 50} << QList<bool>{true, true};
    QTest::newRow("measured from the last due")
        << QList<qint64>{0, 30, 60, 99, 110, 400} << QList<bool>{true, false, true, false, true, true};
    QTest::newRow("the clock standing still") << QList<qint64>{5, 5, 5, 5} << QList<bool>{true, false, false, false};
}

void TestProgressPacer::due() {
    QFETCH(QList<qint64>, times);
    QFETCH(QList<bool>, expected);
    qsizetype call = 0;
    ProgressPacer pacer([&] { return times.at(call); });
    for (; call < times.size(); ++call)
        QVERIFY2(pacer.due() == expected.at(call), qPrintable(QString::number(call)));
    // Restarted, it is due at once again.
    --call;
    pacer.restart();
    QVERIFY(pacer.due());
}

void TestProgressPacer::fillShowsEveryInterval_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("msPerRow");
    QTest::addColumn<int>("shown"); // the steps the bar showed
    QTest::newRow("a fill within one interval") << 1000 << qint64(0) << 0;
    QTest::newRow("1,000 rows of 1 ms") << 1000 << qint64(1) << 20;
    QTest::newRow("10 rows of 20 ms") << 10 << qint64(20) << 3;
    QTest::newRow("rows slower than the interval") << 4 << qint64(80) << 4;
}

void TestProgressPacer::fillShowsEveryInterval() {
    QFETCH(int, rows);
    QFETCH(qint64, msPerRow);
    QFETCH(int, shown);
    QWidget window;
    auto *bar = new QProgressBar(&window);
    bar->hide();
    window.show();
    qint64 now = 0;
    PacedProgress progress(bar, [&] { return now; });
    QSignalSpy values(bar, &QProgressBar::valueChanged);
    progress.start(rows, QStringLiteral("List View Tools"));
    values.clear();
    bool hiddenUntilShown = true;
    for (int row = 0; row < rows; ++row) {
        now += msPerRow;
        progress.step();
        if (values.isEmpty())
            hiddenUntilShown = hiddenUntilShown && bar->isHidden();
    }
    QCOMPARE(progress.done(), rows);
    QCOMPARE(int(values.size()), shown);
    QVERIFY(hiddenUntilShown);
    QCOMPARE(bar->isVisible(), shown > 0);
    if (shown > 0) {
        QCOMPARE(bar->format(), QStringLiteral("List View Tools"));
        QCOMPARE(bar->maximum(), rows);
    }
    progress.finish();
    QCOMPARE(bar->value(), 0);
    QVERIFY(bar->isHidden());
}

QTEST_MAIN(TestProgressPacer)
#include "tst_progresspacer.moc"
