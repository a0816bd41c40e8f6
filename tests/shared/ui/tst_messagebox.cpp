#include "MessageBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QtTest>

// The real message box, as a user sees it when no recorder stands in for it.
class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    void boxKeepsItsSize_data();
    void boxKeepsItsSize();
    void inputBox_data();
    void inputBox();
};

void TestMessageBox::boxKeepsItsSize_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << "This is not a valid login.";
    QTest::newRow("long text that wraps")
        << QStringLiteral("The help could not be opened: no web browser is set up on this computer. ")
               .repeated(8);
}

void TestMessageBox::boxKeepsItsSize() {
    QFETCH(QString, text);
    QString title;
    QString shownText;
    Qt::WindowFlags flags;
    QSize minimum, maximum, size;
    // The box runs its own event loop; it is looked at and closed from inside it.
    QTimer::singleShot(0, [&] {
        QMessageBox *box = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *shown = qobject_cast<QMessageBox *>(w); shown && shown->isVisible())
                box = shown;
        QVERIFY(box);
        title = box->windowTitle();
        shownText = box->text();
        flags = box->windowFlags();
        minimum = box->minimumSize();
        maximum = box->maximumSize();
        size = box->size();
        box->done(QMessageBox::No);
    });
    const auto answer =
        ShowMessage(text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QStringLiteral("Tavex"));

    QCOMPARE(answer, QMessageBox::No);
    QCOMPARE(title, QStringLiteral("Tavex"));
    QCOMPARE(shownText, text);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!minimum.isEmpty());
    QCOMPARE(minimum, maximum);
    QCOMPARE(size, minimum);
}

void TestMessageBox::inputBox_data() {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("answer");
    QTest::newRow("typed text comes back") << true << "Std2";
    QTest::newRow("cancelled gives nothing") << false << "";
}

void TestMessageBox::inputBox() {
    QFETCH(bool, accept);
    QFETCH(QString, answer);
    QString title, prompt, proposed;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        prompt = box->labelText();
        proposed = box->textValue();
        box->setTextValue(QStringLiteral("Std2"));
        accept ? box->accept() : box->reject();
    });
    QCOMPARE(
        InputBox(QStringLiteral("Please enter the new Default Set Name:"), QString(), QStringLiteral("x")),
        answer);
    QCOMPARE(title, QStringLiteral("Tavex"));
    QCOMPARE(prompt, QStringLiteral("Please enter the new Default Set Name:"));
    QCOMPARE(proposed, QStringLiteral("x"));
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
