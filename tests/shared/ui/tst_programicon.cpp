#include "ProgramIcon.h"

#include <QDialog>
#include <QMainWindow>
#include <QtTest>

// Every window of the programs shows their own picture, not the toolkit's.
class TestProgramIcon : public QObject {
    Q_OBJECT

private slots:
    void everyWindowShowsTheProgramsPicture_data();
    void everyWindowShowsTheProgramsPicture();
};

void TestProgramIcon::everyWindowShowsTheProgramsPicture_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("caption") << 16;
    QTest::newRow("task bar") << 32;
    QTest::newRow("switcher") << 64;
}

void TestProgramIcon::everyWindowShowsTheProgramsPicture() {
    QFETCH(int, size);
    // Drawn from the resources: a picture the build failed to bundle, or one Qt cannot
    // draw, comes out empty.
    const QImage picture = ProgramIcon().pixmap(size, size).toImage();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), QSize(size, size));
    QVERIFY(picture.pixelColor(size / 2, size / 2).alpha() > 0);

    SetProgramIcon();
    QMainWindow main;
    QDialog dialog(&main);
    for (const QWidget *window : {static_cast<QWidget *>(&main), static_cast<QWidget *>(&dialog)})
        QCOMPARE(window->windowIcon().pixmap(size, size).toImage(), picture);
}

QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
