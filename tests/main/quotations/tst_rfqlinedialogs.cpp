// The request line dialogs, driven by their controls: the total box and the line's total, OK's
// checks in their order, and the part-number history of the request's vendor.
#include "CurrentUser.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "RfqLineDialogs.h"
#include "RfqShop.h"
#include "SharedPickers.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace RfqShop;

class TestRfqLineDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void totals_data();
    void totals();
    void checksInOrder_data();
    void checksInOrder();
    void editKeepsTheLine();
    void partHistory_data();
    void partHistory();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    QStringList m_picked;  // the titles the pick list was opened with
    QStringList m_answers; // what it picks, in order
};

void TestRfqLineDialogs::initTestCase() {
    // The value pick list, as the estimates' library puts it in: here the test picks.
    WindowCatalogue::instance().addDialog(QStringLiteral("frmTblPopup"), QString(), [](QWidget *) {});
    Pickers().pickValue = [this](QWidget *, const QString &sql, const QVariantList &values,
                                 const QString &title, const QString &) -> std::optional<QString> {
        m_picked << title;
        QSqlQuery q(MainDatabase());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next() || m_answers.isEmpty())
            return std::nullopt;
        return m_answers.takeFirst();
    };
}

void TestRfqLineDialogs::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    fill(*m_folder);
    m_picked.clear();
    m_answers.clear();
}

void TestRfqLineDialogs::cleanup() {
    ClearCurrentUser();
    m_folder.reset();
}

void TestRfqLineDialogs::totals_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("shown");     // in the total box
    QTest::addColumn<QString>("lineTotal"); // the line's total as the item grid shows it
    QTest::newRow("2.5 x 3") << "2.5"
                             << "3"
                             << "7.50"
                             << "$7.50";
    QTest::newRow("0.25 x 1") << "0.25"
                              << "1"
                              << "0.25"
                              << "$0.25";
}

void TestRfqLineDialogs::totals() {
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    MessageRecorder recorder;
    frmRFQaddItem dialog(nullptr);
    QString shown;
    whenShown<frmRFQaddItem>(QStringLiteral("frmRFQaddItem"), [&](frmRFQaddItem *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Add Item"));
        QCOMPARE(child<QGroupBox>(d, QStringLiteral("fraItem"))->title(), QStringLiteral("New Item Data"));
        box(d, "txtPartNumber")->setText(QStringLiteral("DELRIN"));
        box(d, "txtDescription")->setText(QStringLiteral("Delrin sheet"));
        child<QComboBox>(d, QStringLiteral("dbcUnits"))->setCurrentText(QStringLiteral("EA"));
        box(d, "txtPrice")->setText(price);
        box(d, "txtQty")->setText(quantity);
        shown = box(d, "txtTot")->text();
        child<QPushButton>(d, QStringLiteral("cmdOK"))->click();
    });
    QVERIFY(dialog.startUp(kApex));
    QVERIFY2(recorder.texts().isEmpty(), qPrintable(recorder.texts().join(u'|')));
    QTEST(shown, "shown");
    QTEST(LineTotalText(dialog.Line.total(), CurrencySymbol), "lineTotal");
    QCOMPARE(dialog.Line.type, QStringLiteral("Stock"));
    QCOMPARE((QList<qint64>{dialog.Line.estimate, dialog.Line.job}), (QList<qint64>{0, 0}));
}

void TestRfqLineDialogs::checksInOrder_data() {
    QTest::addColumn<QStringList>("typed"); // part, description, unit, type
    QTest::addColumn<bool>("numbers");      // job 41 and estimate 57 exist to be chosen
    QTest::addColumn<QString>("message");   // empty: accepted
    QTest::addColumn<QString>("focus");
    // Each line also fails every later check, so the first that fails is the one said.
    QTest::newRow("no part number") << QStringList{" ", "", "", "Job"} << false
                                    << "You must include a Part Number!"
                                    << "txtPartNumber";
    QTest::newRow("no description") << QStringList{"R-1", "  ", "", "Job"} << false
                                    << "You must include a Description!"
                                    << "txtDescription";
    QTest::newRow("no unit: back to the part number")
        << QStringList{"R-1", "Rod", " ", "Job"} << false << "Units Field cannot be blank!"
        << "txtPartNumber";
    QTest::newRow("a Job line without its job")
        << QStringList{"R-1", "Rod", "EA", "Job"} << false << "Select a Job number."
        << "dbcNumber";
    QTest::newRow("an Estimate line without its estimate")
        << QStringList{"R-1", "Rod", "EA", "Estimate"} << false << "Select a Estimate number."
        << "dbcNumber";
    QTest::newRow("a Job line names the newest open job")
        << QStringList{"R-1", "Rod", "EA", "Job"} << true << ""
        << "";
    QTest::newRow("an Estimate line names the newest estimate")
        << QStringList{"R-1", "Rod", "EA", "Estimate"} << true << ""
        << "";
}

void TestRfqLineDialogs::checksInOrder() {
    QFETCH(QStringList, typed);
    QFETCH(bool, numbers);
    QFETCH(QString, message);
    if (numbers) {
        m_folder->exec(
            QStringLiteral("INSERT INTO Customer (CustID, Company, QBSent) VALUES (1, 'Acme', 0)"));
        m_folder->exec(
            QStringLiteral("INSERT INTO Job (JobNo, CustID, PartNo, Quantity, Shipped) VALUES (40, 1, "
                           "'P-40', 1, 0), (41, 1, 'P-41', 1, 0), (42, 1, 'P-42', 1, 1)"));
        m_folder->exec(
            QStringLiteral("INSERT INTO Estimate (EstNo, CustID, PartNo, Quantity) VALUES (56, 1, 'P-56', "
                           "1), (57, 1, 'P-57', 1)"));
    }
    MessageRecorder recorder;
    frmRFQaddItem dialog(nullptr);
    QString focus;
    whenShown<frmRFQaddItem>(QStringLiteral("frmRFQaddItem"), [&](frmRFQaddItem *d) {
        box(d, "txtPartNumber")->setText(typed[0]);
        box(d, "txtDescription")->setText(typed[1]);
        child<QComboBox>(d, QStringLiteral("dbcUnits"))->setCurrentText(typed[2]);
        choose(child<QComboBox>(d, QStringLiteral("cboType")), typed[3]);
        box(d, "txtPrice")->setText(QStringLiteral("1.5"));
        child<QPushButton>(d, QStringLiteral("cmdOK"))->click();
        if (d->isVisible()) {
            focus = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            child<QPushButton>(d, QStringLiteral("cmdCancel"))->click();
        }
    });
    const bool accepted = dialog.startUp(kApex);
    QCOMPARE(accepted, message.isEmpty());
    if (!accepted) {
        QCOMPARE(recorder.texts(), QStringList{message});
        QCOMPARE(recorder.last().title, QStringLiteral("Error"));
        QCOMPARE(recorder.last().icon, QMessageBox::Warning);
        QTEST(focus, "focus");
        return;
    }
    QVERIFY(recorder.texts().isEmpty());
    const bool job = typed[3] == QLatin1String("Job");
    QCOMPARE(dialog.Line.type, typed[3]);
    QCOMPARE((QList<qint64>{dialog.Line.estimate, dialog.Line.job}),
             (job ? QList<qint64>{0, 41} : QList<qint64>{57, 0}));
}

void TestRfqLineDialogs::editKeepsTheLine() {
    PurchaseLine line = RfqShop::line(QStringLiteral("AL-6061"), 10, QStringLiteral("23.45"));
    line.itemNumber = 3;
    line.delivery = QStringLiteral("By Friday");
    MessageRecorder recorder;
    frmRFQEditItem dialog(nullptr);
    whenShown<frmRFQEditItem>(QStringLiteral("frmRFQEditItem"), [&](frmRFQEditItem *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Item"));
        QCOMPARE(child<QGroupBox>(d, QStringLiteral("fraItem"))->title(), QStringLiteral("Edit Item Data"));
        QCOMPARE(box(d, "txtTot")->text(), QStringLiteral("234.50"));
        box(d, "txtQty")->setText(QStringLiteral("4"));
        child<QPushButton>(d, QStringLiteral("cmdOK"))->click();
    });
    QVERIFY(dialog.startUp(line, kApex));
    QCOMPARE(dialog.Line.itemNumber, qint64(3));
    QCOMPARE(dialog.Line.delivery, QStringLiteral("By Friday"));
    QCOMPARE(LineTotalText(dialog.Line.total(), CurrencySymbol), QStringLiteral("$93.80"));
}

void TestRfqLineDialogs::partHistory_data() {
    QTest::addColumn<qint64>("vendor");            // of the request shown
    QTest::addColumn<QStringList>("descriptions"); // of Apex's AL-6061 in group 13, beside group 12's
    QTest::addColumn<int>("common");               // the answer to the common question; 0: none asked
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("shown");      // the description afterwards
    QTest::addColumn<QStringList>("stored"); // Apex's AL-6061 lines afterwards, every group
    const QStringList two{
        "Multiple descriptions where found for this part number.\nPlease choose one from the "
        "following list.",
        "Do you want to use this description as the common\ndescription for this part number?"};
    QTest::newRow("a vendor never asked")
        << qint64(9) << QStringList{} << 0 << QStringList{"There is no Part No. list to select from!"} << ""
        << QStringList{"12-7-1 Aluminium bar"};
    QTest::newRow("one description: filled, nothing asked")
        << kApex << QStringList{} << 0 << QStringList{} << "Aluminium bar"
        << QStringList{"12-7-1 Aluminium bar"};
    QTest::newRow("two, No") << kApex << QStringList{"Bar, 6061"} << int(QMessageBox::No) << two
                             << "Bar, 6061" << QStringList{"12-7-1 Aluminium bar", "13-7-1 Bar, 6061"};
    QTest::newRow("two, Yes: every group's line")
        << kApex << QStringList{"Bar, 6061"} << int(QMessageBox::Yes) << two << "Bar, 6061"
        << QStringList{"12-7-1 Bar, 6061", "13-7-1 Bar, 6061"};
}

void TestRfqLineDialogs::partHistory() {
    QFETCH(qint64, vendor);
    QFETCH(QStringList, descriptions);
    QFETCH(int, common);
    for (const QString &description : descriptions)
        addLine(*m_folder, QStringLiteral("13-7"), 1, QStringLiteral("AL-6061"), description, 5, 20);
    MessageRecorder recorder;
    if (common)
        recorder.answer(QMessageBox::Ok);
    recorder.answer(QMessageBox::StandardButton(common));
    m_answers = {QStringLiteral("AL-6061"), QStringLiteral("Bar, 6061")};
    frmRFQaddItem dialog(nullptr);
    QString shown;
    QString unit;
    whenShown<frmRFQaddItem>(QStringLiteral("frmRFQaddItem"), [&](frmRFQaddItem *d) {
        child<QToolButton>(d, QStringLiteral("cmdPartno"))->click();
        shown = box(d, "txtDescription")->text();
        unit = child<QComboBox>(d, QStringLiteral("dbcUnits"))->currentText();
        // Cancel keeps a common description all the same.
        child<QPushButton>(d, QStringLiteral("cmdCancel"))->click();
    });
    QVERIFY(!dialog.startUp(vendor));
    QTEST(recorder.texts(), "messages");
    for (const MessageRequest &request : recorder.shown())
        QCOMPARE(request.title, QStringLiteral("Tavex"));
    QTEST(shown, "shown");
    if (vendor != kApex)
        return;
    QCOMPARE(m_picked.first(), QStringLiteral("Select Part No."));
    QCOMPARE(unit, QStringLiteral("EA"));
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT ItemKey, Description FROM RFQItem WHERE VendorID = ? AND "
                                      "PartNumber = 'AL-6061' ORDER BY ItemKey"),
                       {kApex});
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString() + u' ' + q.value(1).toString();
    QTEST(stored, "stored");
    // Another vendor's line of that part number is its own.
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Description FROM RFQItem WHERE ItemKey = '12-8-1'"))
                 .toString(),
             QStringLiteral("Brook's aluminium"));
}

QTEST_MAIN(TestRfqLineDialogs)
#include "tst_rfqlinedialogs.moc"
