#include "CurrentUser.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TestProgramFolder.h"
#include "frmEstOperNote.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
QAction *action(const QWidget *window, const char *name) {
    auto *found = window->findChild<QAction *>(QLatin1String(name));
    if (!found)
        qFatal("no menu item %s", name);
    return found;
}

void selectRange(QPlainTextEdit *box, int from, int to) {
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}
} // namespace

// The note editor of an estimate operation line: it gets the line's note and hands it back.
class TestEstOperNote : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modes_data();
    void modes();
    void defaultNote_data();
    void defaultNote();
    void editMenu();
    void browsingAllowsCopyOnly();
    void noDatabaseWrite();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestEstOperNote::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    const qint64 saw = m_folder->insert(
        QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, 'I', 40)"),
        {QStringLiteral("Saw")}, QStringLiteral("OperNo"));
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, ?)"),
                   {saw, QStringLiteral("xyz")});
    m_folder->insert(
        QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, 'I', 40)"),
        {QStringLiteral("Deburr")}, QStringLiteral("OperNo"));
}

void TestEstOperNote::cleanup() {
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

void TestEstOperNote::modes_data() {
    QTest::addColumn<FormMode>("mode");
    QTest::addColumn<QString>("estNo");
    QTest::addColumn<QString>("button"); // the button pressed: cmdOK or cmdCancel
    QTest::addColumn<QString>("okText");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("handedBack");
    QTest::newRow("edit, update") << FormMode::Edit << "120"
                                  << "cmdOK"
                                  << "Up&date" << true << "old note typed";
    QTest::newRow("add, update") << FormMode::Add << "New"
                                 << "cmdOK"
                                 << "Up&date" << true << "old note typed";
    QTest::newRow("edit, cancel") << FormMode::Edit << "120"
                                  << "cmdCancel"
                                  << "Up&date" << false << "old note";
    QTest::newRow("browse") << FormMode::Browse << "120"
                            << "cmdOK"
                            << "&OK" << false << "old note";
}

void TestEstOperNote::modes() {
    QFETCH(FormMode, mode);
    QFETCH(QString, estNo);
    QFETCH(QString, button);
    QFETCH(QString, okText);
    QFETCH(bool, accepted);
    QFETCH(QString, handedBack);
    const bool browsing = mode == FormMode::Browse;
    frmEstOperNote editor;
    whenShown<frmEstOperNote>([&](frmEstOperNote *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Estimate Operation Notes"));
        QCOMPARE(child<QLabel>(w, "lblEstNo")->text(), estNo);
        QCOMPARE(child<QLabel>(w, "lblSeqNo")->text(), QStringLiteral("3"));
        QCOMPARE(child<QPushButton>(w, "cmdOK")->text(), okText);
        QCOMPARE(child<QPushButton>(w, "cmdCancel")->isVisible(), !browsing);
        auto *box = child<QPlainTextEdit>(w, "Text1");
        QCOMPARE(box->toPlainText(), QStringLiteral("old note"));
        QCOMPARE(box->isReadOnly(), browsing);
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, QStringLiteral(" typed"));
        child<QPushButton>(w, qPrintable(button))->click();
    });
    QCOMPARE(editor.startUp(mode, estNo, 3, QStringLiteral("Saw"), QStringLiteral("old note")), accepted);
    QCOMPARE(editor.OperNotes, handedBack);
}

void TestEstOperNote::defaultNote_data() {
    QTest::addColumn<FormMode>("mode");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("offered");
    QTest::newRow("an operation with a default note") << FormMode::Edit << "Saw" << true;
    QTest::newRow("the description in other capitals") << FormMode::Add << "SAW" << true;
    QTest::newRow("no default note") << FormMode::Edit << "Deburr" << false;
    QTest::newRow("no such operation") << FormMode::Edit << "Gone" << false;
    QTest::newRow("browsing") << FormMode::Browse << "Saw" << false;
}

void TestEstOperNote::defaultNote() {
    QFETCH(FormMode, mode);
    QFETCH(QString, description);
    QFETCH(bool, offered);
    frmEstOperNote editor;
    whenShown<frmEstOperNote>([&](frmEstOperNote *w) {
        QAction *insert = action(w, "mnuEditInsert");
        QCOMPARE(insert->isEnabled(), offered);
        if (offered) {
            insert->trigger();
            QCOMPARE(child<QPlainTextEdit>(w, "Text1")->toPlainText(), QStringLiteral("xyz\nabc"));
        }
        child<QPushButton>(w, "cmdOK")->click();
    });
    editor.startUp(mode, QStringLiteral("120"), 1, description, QStringLiteral("abc"));
    if (mode != FormMode::Browse)
        QCOMPARE(editor.OperNotes, offered ? QStringLiteral("xyz\nabc") : QStringLiteral("abc"));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestEstOperNote::editMenu() {
    frmEstOperNote editor;
    whenShown<frmEstOperNote>([](frmEstOperNote *w) {
        auto *box = child<QPlainTextEdit>(w, "Text1");
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("kept"));
        box->setFocus();
        // Nothing selected: Cut and Copy leave the clipboard alone.
        action(w, "mnuEditCut")->trigger();
        action(w, "mnuEditCopy")->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("kept"));
        // Delete removes the selection and never touches the clipboard.
        selectRange(box, 0, 4);
        action(w, "mnuEditDelete")->trigger();
        QCOMPARE(box->toPlainText(), QStringLiteral("two three"));
        QCOMPARE(clipboard->text(), QStringLiteral("kept"));
        selectRange(box, 0, 4);
        action(w, "mnuEditCut")->trigger();
        QCOMPARE(box->toPlainText(), QStringLiteral("three"));
        QCOMPARE(clipboard->text(), QStringLiteral("two "));
        box->moveCursor(QTextCursor::End);
        action(w, "mnuEditPaste")->trigger();
        QCOMPARE(box->toPlainText(), QStringLiteral("threetwo "));
        // The menu acts on the note box only while it has the focus.
        child<QPushButton>(w, "cmdOK")->setFocus();
        action(w, "mnuEditPaste")->trigger();
        QCOMPARE(box->toPlainText(), QStringLiteral("threetwo "));
        QCOMPARE(action(w, "mnuSpellCheck")->shortcut(), QKeySequence(Qt::Key_F7));
        child<QPushButton>(w, "cmdOK")->click();
    });
    QVERIFY(editor.startUp(FormMode::Edit, QStringLiteral("120"), 2, QStringLiteral("Saw"),
                           QStringLiteral("one two three")));
    QCOMPARE(editor.OperNotes, QStringLiteral("threetwo "));
}

void TestEstOperNote::browsingAllowsCopyOnly() {
    frmEstOperNote editor;
    whenShown<frmEstOperNote>([](frmEstOperNote *w) {
        auto *box = child<QPlainTextEdit>(w, "Text1");
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("kept"));
        box->setFocus();
        selectRange(box, 0, 3);
        action(w, "mnuEditDelete")->trigger();
        action(w, "mnuEditPaste")->trigger();
        QCOMPARE(box->toPlainText(), QStringLiteral("one two"));
        // Cut of a locked box only copies.
        action(w, "mnuEditCut")->trigger();
        QCOMPARE(box->toPlainText(), QStringLiteral("one two"));
        QCOMPARE(clipboard->text(), QStringLiteral("one"));
        child<QPushButton>(w, "cmdOK")->click();
    });
    QVERIFY(!editor.startUp(FormMode::Browse, QStringLiteral("120"), 1, QStringLiteral("Saw"),
                            QStringLiteral("one two")));
    QCOMPARE(editor.OperNotes, QStringLiteral("one two"));
}

void TestEstOperNote::noDatabaseWrite() {
    // The note goes back to the estimate window; nothing is staged in the table meanwhile.
    for (FormMode mode : {FormMode::Add, FormMode::Edit}) {
        frmEstOperNote editor;
        whenShown<frmEstOperNote>([](frmEstOperNote *w) {
            child<QPlainTextEdit>(w, "Text1")->setPlainText(QStringLiteral("it's \"quoted\"\nsecond line"));
            child<QPushButton>(w, "cmdOK")->click();
        });
        QVERIFY(editor.startUp(mode, mode == FormMode::Add ? QStringLiteral("New") : QStringLiteral("5"), 1,
                               QStringLiteral("Saw"), QString()));
        QCOMPARE(editor.OperNotes, QStringLiteral("it's \"quoted\"\nsecond line"));
    }
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM EstOperNote")).toInt(), 0);
}

QTEST_MAIN(TestEstOperNote)
#include "tst_estopernote.moc"
