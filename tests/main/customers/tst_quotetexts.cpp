#include "CustomersWindows.h"
#include "MessageRecorder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "frmQuoteNotes.h"
#include "frmQuoteRemarks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// A stand-in for the customer window: the boxes the quote windows read and write. The hidden
// text boxes are line edits or text edits as the test chooses; the record window may use either.
class CustomerStandIn : public QWidget {
public:
    CustomerStandIn(const QString &mode, bool plainBoxes, const QString &remarks, const QString &notes) {
        setObjectName(QStringLiteral("frmCustomer"));
        auto *id =
            new QLineEdit(mode == QLatin1String("ADD") ? QStringLiteral("???") : QStringLiteral("7"), this);
        id->setObjectName(QStringLiteral("txtCustid"));
        auto *company = new QLineEdit(QStringLiteral("Acme Tool"), this);
        company->setObjectName(QStringLiteral("txtCustomer"));
        auto *label = new QLabel(mode, this);
        label->setObjectName(QStringLiteral("lblCustomerMode"));
        addHidden(QStringLiteral("txtRemarks"), plainBoxes, remarks);
        addHidden(QStringLiteral("txtNotes"), plainBoxes, notes);
    }
    QString hidden(const QString &name) const {
        // Its own boxes only: a quote window it holds has a box of the same name.
        if (auto *plain = findChild<QPlainTextEdit *>(name, Qt::FindDirectChildrenOnly))
            return plain->toPlainText();
        return findChild<QLineEdit *>(name, Qt::FindDirectChildrenOnly)->text();
    }

private:
    void addHidden(const QString &name, bool plain, const QString &text) {
        QWidget *box = plain ? static_cast<QWidget *>(new QPlainTextEdit(text, this))
                             : static_cast<QWidget *>(new QLineEdit(text, this));
        box->setObjectName(name);
        box->hide();
    }
};

std::unique_ptr<QuoteTextDialog> makeDialog(const QString &which, QWidget *opener) {
    if (which == QLatin1String("remarks"))
        return std::make_unique<frmQuoteRemarks>(opener);
    return std::make_unique<frmQuoteNotes>(opener);
}

QString textBoxOf(const QString &which) {
    return which == QLatin1String("remarks") ? QStringLiteral("txtRemarks") : QStringLiteral("txtNotes");
}

// Acts on the modal dialog once its event loop runs; anything else is closed.
void whenShown(const std::function<void(QWidget *)> &act) {
    QTimer::singleShot(0, [act] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            return act(dialog);
        QFAIL("no dialog is shown");
    });
}

} // namespace

// The quote remarks and quote notes windows, driven by their controls over a customer window.
class TestQuoteTexts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void readAndWrite_data();
    void readAndWrite();
    void emptiedTextEmptiesTheBox();
    void escapeAndEnterDoNotClose();
    void openedFromNoCustomerWindow();
    void openedThroughTheCatalogue_data();
    void openedThroughTheCatalogue();

private:
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestQuoteTexts::init() {
    m_messages = std::make_unique<MessageRecorder>();
}

void TestQuoteTexts::cleanup() {
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
    m_messages.reset();
}

void TestQuoteTexts::layout_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::newRow("remarks") << "remarks"
                             << "Quote Remarks " << QSize(439, 240) << QStringList{"Command1", "txtRemarks"};
    QTest::newRow("notes") << "notes"
                           << "Quote Notes ( Internal Only )" << QSize(439, 239)
                           << QStringList{"txtNotes", "Command1"};
}

void TestQuoteTexts::layout() {
    QFETCH(QString, which);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QStringList, tabOrder);
    CustomerStandIn customer(QStringLiteral("EDIT"), true, QString(), QString());
    const auto dialog = makeDialog(which, &customer);
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->size(), size);
    // A fixed dialog border: it keeps its size, and has a close button but no minimise or maximise.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    auto *ok = child<QPushButton>(dialog.get(), QStringLiteral("Command1"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(!ok->isDefault());
    QVERIFY(!ok->autoDefault());
    child<QLabel>(dialog.get(), QStringLiteral("lblCustID"));
    child<QLabel>(dialog.get(), QStringLiteral("lblName"));
    auto *text = child<QPlainTextEdit>(dialog.get(), textBoxOf(which));
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(QApplication::focusWidget()->objectName(), tabOrder.first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), tabOrder.last());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), tabOrder.first());
}

void TestQuoteTexts::readAndWrite_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("plainBoxes");
    QTest::addColumn<bool>("pressOk"); // else the title bar's close button
    QTest::addColumn<bool>("written");
    for (const char *which : {"remarks", "notes"}) {
        for (bool plain : {true, false}) {
            const char *kind = plain ? "text box" : "line box";
            QTest::addRow("%s, %s, browse, OK", which, kind) << which << "BROWSE" << plain << true << false;
            QTest::addRow("%s, %s, edit, OK", which, kind) << which << "EDIT" << plain << true << true;
            QTest::addRow("%s, %s, add, OK", which, kind) << which << "ADD" << plain << true << true;
            QTest::addRow("%s, %s, edit, closed", which, kind) << which << "EDIT" << plain << false << false;
        }
    }
    // Only a label reading exactly "BROWSE" locks the text.
    QTest::newRow("mode label in other case") << "remarks"
                                              << "Browse" << true << true << true;
}

void TestQuoteTexts::readAndWrite() {
    QFETCH(QString, which);
    QFETCH(QString, mode);
    QFETCH(bool, plainBoxes);
    QFETCH(bool, pressOk);
    QFETCH(bool, written);
    const QString remarks = QStringLiteral("Prices firm for 30 days.\nMaterial certs on request.");
    const QString notes = QStringLiteral("Slow payer.\n\nAsk for a deposit.");
    CustomerStandIn customer(mode, plainBoxes, remarks, notes);
    const QString box = textBoxOf(which);
    const QString before = customer.hidden(box);
    const QString other =
        which == QLatin1String("remarks") ? QStringLiteral("txtNotes") : QStringLiteral("txtRemarks");
    const QString otherBefore = customer.hidden(other);

    const auto dialog = makeDialog(which, &customer);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(child<QLabel>(dialog.get(), QStringLiteral("lblCustID"))->text(),
             mode == QLatin1String("ADD") ? QStringLiteral("???") : QStringLiteral("7"));
    QCOMPARE(child<QLabel>(dialog.get(), QStringLiteral("lblName"))->text(), QStringLiteral("Acme Tool"));
    auto *text = child<QPlainTextEdit>(dialog.get(), box);
    QCOMPARE(text->toPlainText(), before);
    const bool locked = mode == QLatin1String("BROWSE");
    QCOMPARE(text->isReadOnly(), locked);

    // Typed at the end: Enter starts a new line, it does not press OK.
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("Deburr all edges."));
    QVERIFY(dialog->isVisible());
    const QString typed = before + QStringLiteral("\nDeburr all edges.");
    QCOMPARE(text->toPlainText(), locked ? before : typed);

    if (pressOk)
        child<QPushButton>(dialog.get(), QStringLiteral("Command1"))->click();
    else
        QVERIFY(dialog->close());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(customer.hidden(box), written ? typed : before);
    QCOMPARE(customer.hidden(other), otherBefore);
}

void TestQuoteTexts::emptiedTextEmptiesTheBox() {
    for (const QString &which : {QStringLiteral("remarks"), QStringLiteral("notes")}) {
        CustomerStandIn customer(QStringLiteral("EDIT"), false, QStringLiteral("old remark"),
                                 QStringLiteral("old note"));
        const auto dialog = makeDialog(which, &customer);
        child<QPlainTextEdit>(dialog.get(), textBoxOf(which))->clear();
        child<QPushButton>(dialog.get(), QStringLiteral("Command1"))->click();
        QCOMPARE(customer.hidden(textBoxOf(which)), QString());
    }
}

void TestQuoteTexts::escapeAndEnterDoNotClose() {
    CustomerStandIn customer(QStringLiteral("EDIT"), true, QStringLiteral("remark"), QStringLiteral("note"));
    for (const QString &which : {QStringLiteral("remarks"), QStringLiteral("notes")}) {
        const auto dialog = makeDialog(which, &customer);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto *ok = child<QPushButton>(dialog.get(), QStringLiteral("Command1"));
        for (QWidget *focus :
             {static_cast<QWidget *>(ok),
              static_cast<QWidget *>(child<QPlainTextEdit>(dialog.get(), textBoxOf(which)))}) {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
        }
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(customer.hidden(textBoxOf(which)),
                 which == QLatin1String("remarks") ? QStringLiteral("remark") : QStringLiteral("note"));
    }
}

// Opened without a customer window it shows nothing and OK changes nothing.
void TestQuoteTexts::openedFromNoCustomerWindow() {
    QWidget elsewhere;
    auto *box = new QLineEdit(QStringLiteral("untouched"), &elsewhere);
    box->setObjectName(QStringLiteral("txtRemarks"));
    frmQuoteRemarks dialog(&elsewhere);
    QVERIFY(!dialog.customerWindow());
    QVERIFY(!dialog.isEditable());
    auto *text = child<QPlainTextEdit>(&dialog, QStringLiteral("txtRemarks"));
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->toPlainText(), QString());
    child<QPushButton>(&dialog, QStringLiteral("Command1"))->click();
    QCOMPARE(box->text(), QStringLiteral("untouched"));
}

void TestQuoteTexts::openedThroughTheCatalogue_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("box");
    QTest::newRow("remarks") << "frmQuoteRemarks"
                             << "txtRemarks";
    QTest::newRow("notes") << "frmQuoteNotes"
                           << "txtNotes";
}

// The customer window opens each by name, modally, with itself (or its button) as parent; the
// window opens centred on the screen, whatever its opener.
void TestQuoteTexts::openedThroughTheCatalogue() {
    QFETCH(QString, name);
    QFETCH(QString, box);
    RegisterQuoteWindows(WindowCatalogue::instance());
    QVERIFY(WindowCatalogue::instance().isRegistered(name));
    CustomerStandIn customer(QStringLiteral("EDIT"), true, QStringLiteral("remark"), QStringLiteral("note"));
    auto *button = new QPushButton(QStringLiteral("View/Edit"), &customer);
    customer.move(0, 0);
    customer.show();

    QString caption;
    QPoint centre;
    whenShown([&](QWidget *dialog) {
        caption = dialog->windowTitle();
        centre = dialog->frameGeometry().center();
        auto *text = child<QPlainTextEdit>(dialog, box);
        text->setPlainText(QStringLiteral("first line\nsecond line"));
        child<QPushButton>(dialog, QStringLiteral("Command1"))->click();
    });
    QCOMPARE(OpenWindow(name, button), nullptr);
    QCOMPARE(caption, name == QLatin1String("frmQuoteRemarks")
                          ? QStringLiteral("Quote Remarks ")
                          : QStringLiteral("Quote Notes ( Internal Only )"));
    QCOMPARE(customer.hidden(box), QStringLiteral("first line\nsecond line"));
    const QPoint screenCentre = customer.screen()->availableGeometry().center();
    // Within the width of a window frame: the placement centres the window's inner size.
    QVERIFY2((centre - screenCentre).manhattanLength() <= 8, qPrintable(QStringLiteral("%1,%2 against %3,%4")
                                                                            .arg(centre.x())
                                                                            .arg(centre.y())
                                                                            .arg(screenCentre.x())
                                                                            .arg(screenCentre.y())));
}

QTEST_MAIN(TestQuoteTexts)
#include "tst_quotetexts.moc"
