#include "CurrentUser.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "OperationRows.h"
#include "TablesWindows.h"
#include "TestProgramFolder.h"
#include "WindowCatalogue.h"
#include "frmDefNew.h"
#include "frmDefSet.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

// The sets window as a new job or estimate makes it, without the catalogue: its commands that
// write or open the set editor ask the Tables menu's right themselves.
class TestDirectRights : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusedWithoutTheRight_data();
    void refusedWithoutTheRight();
    void allowedWithTheRight();

private:
    void logIn(const QStringList &codes);
    int count(const QString &table) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestDirectRights::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    RegisterSetWindows(WindowCatalogue::instance());
    const qint64 saw = AddOperation(*m_folder, QStringLiteral("Saw"), QStringLiteral("I"));
    const qint64 drill = AddOperation(*m_folder, QStringLiteral("Drill"), QStringLiteral("I"));
    AddSet(*m_folder, QStringLiteral("Alpha"), {saw, drill});
    AddSet(*m_folder, QStringLiteral("Beta"), {drill});
}

void TestDirectRights::cleanup() {
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

void TestDirectRights::logIn(const QStringList &codes) {
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), codes);
    SetCurrentUser(
        QStringLiteral("clerk"),
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group),
        group);
}

int TestDirectRights::count(const QString &table) const {
    return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

void TestDirectRights::refusedWithoutTheRight_data() {
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("command");
    // The right of the window that made the sets window, which is all the user holds.
    for (const char *maker : {"mnuFileJob", "mnuFileEstimate"})
        for (const char *command : {"cmdNew", "cmdEdit", "cmdSaveAs", "cmdDelete"})
            QTest::addRow("%s, %s", maker, command)
                << QString::fromLatin1(maker) << QString::fromLatin1(command);
}

void TestDirectRights::refusedWithoutTheRight() {
    QFETCH(QString, right);
    QFETCH(QString, command);
    logIn({right});
    frmDefSet sets;
    auto *combo = sets.findChild<QComboBox *>(QStringLiteral("dbcDef"));
    combo->setCurrentText(QStringLiteral("Beta"));
    const int sets0 = count(QStringLiteral("DefaultSet"));
    const int lines0 = count(QStringLiteral("DefaultSetOper"));
    // Were the command let through, these answers would copy or delete a set.
    m_messages->answerInput(QStringLiteral("Copy"));
    m_messages->answer(QMessageBox::Yes);
    // Nor may the editor show; should it, it is closed so that the test ends.
    bool editorShown = false;
    QTimer::singleShot(0, &sets, [&editorShown] {
        if (QWidget *editor = QApplication::activeModalWidget()) {
            editorShown = true;
            editor->close();
        }
    });

    sets.findChild<QPushButton *>(command)->click();
    QVERIFY(!editorShown);
    QCOMPARE(m_messages->texts(), QStringList{NoRightToOpenMessage()});
    QCOMPARE(count(QStringLiteral("DefaultSet")), sets0);
    QCOMPARE(count(QStringLiteral("DefaultSetOper")), lines0);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("Beta"));
    QCOMPARE(sets.findChild<Grid *>(QStringLiteral("sprDefOper"))->rowCount(), 1);
}

void TestDirectRights::allowedWithTheRight() {
    logIn({QStringLiteral("mnuFileJob"), QStringLiteral("mnuTablesDefaultOperations")});
    frmDefSet sets;
    auto *combo = sets.findChild<QComboBox *>(QStringLiteral("dbcDef"));
    combo->setCurrentText(QStringLiteral("Alpha"));
    m_messages->answerInput(QStringLiteral("Copy"));
    sets.findChild<QPushButton *>(QStringLiteral("cmdSaveAs"))->click();
    QCOMPARE(count(QStringLiteral("DefaultSet")), 3);
    QCOMPARE(count(QStringLiteral("DefaultSetOper")), 5);
    QCOMPARE(combo->currentText(), QStringLiteral("Copy"));

    m_messages->answer(QMessageBox::Yes);
    sets.findChild<QPushButton *>(QStringLiteral("cmdDelete"))->click();
    QCOMPARE(count(QStringLiteral("DefaultSet")), 2);
    QCOMPARE(count(QStringLiteral("DefaultSetOper")), 3);

    bool editorShown = false;
    QTimer::singleShot(0, &sets, [&editorShown] {
        if (auto *editor = qobject_cast<frmDefNew *>(QApplication::activeModalWidget())) {
            editorShown = true;
            editor->reject();
        }
    });
    sets.findChild<QPushButton *>(QStringLiteral("cmdEdit"))->click();
    QVERIFY(editorShown);
    QVERIFY(!m_messages->texts().contains(NoRightToOpenMessage()));
}

QTEST_MAIN(TestDirectRights)
#include "tst_directrights.moc"
