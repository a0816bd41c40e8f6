// The create-a-job dialog driven by its controls, and "Create Job" of the estimate window.
#include "CurrentUser.h"
#include "DateEdit.h"
#include "DateText.h"
#include "EstimateStore.h"
#include "EstimatesWindows.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "RecordTarget.h"
#include "ReportPreviewWindow.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestTriggers.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmCreatJob.h"
#include "frmEstimate.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(CreateJobCheck)

namespace {
Money money(const char *text) {
    return Money::parse(QString::fromLatin1(text), QLocale::c()).value();
}

JobBreakTable breaks() {
    JobBreakTable t;
    t.quantity = {100, 0, 500, 500, 0};
    t.quotedPrice = {money("3.00"), Money(), money("2.50"), money("1.75"), Money()};
    return t;
}

void pick(frmCreatJob *w, int index) {
    auto *quantity = child<QComboBox>(w, "cmbQuantity");
    quantity->setCurrentIndex(index);
    emit quantity->activated(index);
}

// Fills every field so that OK passes.
void fillAll(frmCreatJob *w) {
    child<QComboBox>(w, "cmbQuantity")->setEditText(QStringLiteral("100"));
    auto *due = child<DateEdit>(w, "mskDate_1");
    due->setDate(QDate::currentDate().addDays(14));
    child<QLineEdit>(w, "txtPONo")->setText(QStringLiteral("PO-77"));
}

ReportPreviewWindow *preview() {
    for (QWidget *w : QApplication::allWidgets())
        if (auto *p = qobject_cast<ReportPreviewWindow *>(w))
            return p;
    return nullptr;
}
} // namespace

class TestCreateJobDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startsWithTheBreaksAndNothingChosen();
    void priceFollowsTheQuantity();
    void checksInOrder_data();
    void checksInOrder();
    void quantityRoundsAndAnswersTravel();
    void typedPriceAsPeopleTypeIt_data();
    void typedPriceAsPeopleTypeIt();
    void poNoCutAndProposedAgain();
    void noPriceShownWithoutShowDollar();
    void withNotesFollowsPrintTraveler();
    void editMenuOnTextBoxesOnly();
    void createJobFromTheEstimateWindow();
    void travelerChosenByFileName();
    void previouslyUsedAsks();
    void failedCreationReportedAndRolledBack();
    void jobRightCheckedWhenPressed();

private:
    frmEstimate *openOn(qint64 estNo);
    qint64 handChecked();
    void runDialog(frmEstimate *w, const std::function<void(frmCreatJob *)> &act);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
};

void TestCreateJobDialog::initTestCase() {
    RegisterEstimatesWindows(WindowCatalogue::instance());
}

void TestCreateJobDialog::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1400, 900);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
}

void TestCreateJobDialog::cleanup() {
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
        if (ReportPreviewWindow *p = preview())
            delete p;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    ClearCurrentUser();
    m_folder.reset();
}

// Quantity 20, one rate 50.00, in-house 1.5 h and 0.5 h at 40.00 and 60.00, a contractor at 80.00,
// fixed 2 x 10.00, break A 20 quoted 10.50, break B 50 quoted 9.25.
qint64 TestCreateJobDialog::handChecked() {
    const qint64 cust =
        m_folder->insert(QStringLiteral("INSERT INTO Customer (Company, QBSent) VALUES (?, 0)"),
                         {QStringLiteral("Northwind")}, QStringLiteral("CustID"));
    const auto operation = [this](const char *description, const char *type, const char *rate) {
        return m_folder->insert(
            QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, ?, ?)"),
            {QString::fromLatin1(description), QString::fromLatin1(type), money(rate).toSql()},
            QStringLiteral("OperNo"));
    };
    EstimateRecord e;
    e.custId = cust;
    e.rfqNo = QStringLiteral("RFQ-7");
    e.partNo = QStringLiteral("AB-12");
    e.description = QStringLiteral("Bracket");
    e.quantity = 20;
    e.estDate = QDate(2026, 3, 4);
    e.shopRate = money("50.00");
    e.oneShopRate = true;
    e.travelerNotes = QStringLiteral("deburr all edges");
    e.jobNotes = QStringLiteral("rush");
    const auto op = [](qint64 operNo, const char *type, const char *amount, const char *rate) {
        EstimateOperation o;
        o.operNo = operNo;
        o.operType = QString::fromLatin1(type);
        o.timeAmount = money(amount);
        o.rate = money(rate);
        return o;
    };
    e.operations = {op(operation("Drill", "I", "40.00"), "I", "1.5", "40.00"),
                    op(operation("Mill", "I", "60.00"), "I", "0.5", "60.00"),
                    op(operation("Plate", "C", "0"), "C", "80.00", "0")};
    EstimateFixedCost bolts;
    bolts.itemNo = m_folder->insert(
        QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, ?, ?)"),
        {QStringLiteral("Bolt"), QStringLiteral("ea"), 10.0}, QStringLiteral("ItemNo"));
    bolts.unitOfMeasure = QStringLiteral("ea");
    bolts.unitPrice = money("10.00");
    bolts.quantity = 2;
    bolts.costAmount = money("20.00");
    e.fixedCosts = {bolts};
    e.breaks[0].quantity = 20;
    e.breaks[0].quotedPrice = money("10.50");
    e.breaks[1].quantity = 50;
    e.breaks[1].quotedPrice = money("9.25");
    const EstimateSaveOutcome saved = SaveEstimate(m_folder->db(), e);
    if (e.estNo == 0)
        qWarning("estimate not saved: %s", qPrintable(saved.error));
    return e.estNo;
}

frmEstimate *TestCreateJobDialog::openOn(qint64 estNo) {
    auto *w = OpenWindow<frmEstimate>(QStringLiteral("frmEstimate"));
    if (w)
        GoToRecordIn(QStringLiteral("frmEstimate"), estNo, nullptr);
    return w;
}

void TestCreateJobDialog::runDialog(frmEstimate *w, const std::function<void(frmCreatJob *)> &act) {
    whenShown<frmCreatJob>(act);
    child<QPushButton>(w, "cmdCreateJob")->click();
}

void TestCreateJobDialog::startsWithTheBreaksAndNothingChosen() {
    frmCreatJob dialog;
    whenShown<frmCreatJob>([](frmCreatJob *w) {
        // A break of quantity 0 is left out; equal quantities are both listed, in break order.
        QCOMPARE(comboTexts(child<QComboBox>(w, "cmbQuantity")),
                 (QStringList{QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("500")}));
        QCOMPARE(child<QComboBox>(w, "cmbQuantity")->currentText(), QString());
        QCOMPARE(child<QLineEdit>(w, "txtQtyQP")->text(), QString());
        QCOMPARE(child<QPlainTextEdit>(w, "txtTrvNotes")->toPlainText(), QStringLiteral("trv"));
        QCOMPARE(child<QPlainTextEdit>(w, "txtJobNotes")->toPlainText(), QStringLiteral("job"));
        auto *in = child<DateEdit>(w, "mskDate_0");
        QCOMPARE(in->date(), QDate::currentDate());
        QCOMPARE(in->minimumDate(), QDate::currentDate());
        QCOMPARE(in->maximumDate(), QDate::currentDate());
        auto *due = child<DateEdit>(w, "mskDate_1");
        QCOMPARE(due->text().trimmed(), QString());
        QCOMPARE(due->minimumDate(), QDate::currentDate());
        // Never before today: a day typed before it is refused when committed, and stays for correction.
        MessageRecorder recorder;
        const QString early = ShortDate(QDate::currentDate().addDays(-5));
        QTest::keyClicks(due, early);
        QVERIFY(!due->commit());
        QCOMPARE(recorder.texts(), QStringList{due->problemText(TypedEdit::Problem::TooEarly)});
        QVERIFY(!due->date().isValid());
        QCOMPARE(due->text(), early);
        due->clearDate();
        for (const char *name : {"chkOrderRequired", "chkNotes", "chkPrintTraveler", "chkPrintNotes"})
            QVERIFY(!child<QCheckBox>(w, name)->isChecked());
        QVERIFY(!child<QCheckBox>(w, "chkPrintNotes")->isEnabled());
        child<QPushButton>(w, "cmdCancel")->click();
    });
    QVERIFY(!dialog.startUp(breaks(), QStringLiteral("trv"), QStringLiteral("job")));
    QCOMPARE(dialog.Choice, QString());
}

void TestCreateJobDialog::priceFollowsTheQuantity() {
    frmCreatJob dialog;
    whenShown<frmCreatJob>([](frmCreatJob *w) {
        auto *price = child<QLineEdit>(w, "txtQtyQP");
        pick(w, 1);
        QCOMPARE(price->text(), QStringLiteral("2.5000")); // the lower of two equal breaks
        pick(w, 0);
        QCOMPARE(price->text(), QStringLiteral("3.0000"));
        child<QComboBox>(w, "cmbQuantity")->setEditText(QStringLiteral("33"));
        QCOMPARE(price->text(), QStringLiteral("0.0000"));
        child<QComboBox>(w, "cmbQuantity")->setEditText(QStringLiteral("500"));
        QCOMPARE(price->text(), QStringLiteral("2.5000"));
        w->close();
    });
    dialog.startUp(breaks(), {}, {});
}

void TestCreateJobDialog::checksInOrder_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("due");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("po");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    const QString app = QStringLiteral("Tavex");
    QTest::newRow("quantity first") << QStringLiteral("0") << false << QStringLiteral("-1") << QString()
                                    << QStringLiteral("Job Quantity may not be zero or negative number")
                                    << app << QStringLiteral("cmbQuantity");
    QTest::newRow("quantity 0.7") << QStringLiteral("0.7") << true << QStringLiteral("1")
                                  << QStringLiteral("P")
                                  << QStringLiteral("Job Quantity may not be zero or negative number") << app
                                  << QStringLiteral("cmbQuantity");
    QTest::newRow("quantity beyond 32 bits")
        << QStringLiteral("3000000000") << true << QStringLiteral("1") << QStringLiteral("P")
        << QStringLiteral("Job Quantity may not be larger than 2147483647") << app
        << QStringLiteral("cmbQuantity");
    QTest::newRow("due date") << QStringLiteral("5") << false << QStringLiteral("-1") << QString()
                              << QStringLiteral("Please enter Due Date!") << app
                              << QStringLiteral("mskDate_1");
    QTest::newRow("price") << QStringLiteral("5") << true << QStringLiteral("-1") << QString()
                           << QStringLiteral("Quantity Price Each may not be negative") << app
                           << QStringLiteral("txtQtyQP");
    QTest::newRow("PO number") << QStringLiteral("5") << true << QStringLiteral("1") << QStringLiteral("  ")
                               << QStringLiteral("Please enter PO number!")
                               << QStringLiteral("PO Number Missing") << QStringLiteral("txtPONo");
}

void TestCreateJobDialog::checksInOrder() {
    QFETCH(QString, quantity);
    QFETCH(bool, due);
    QFETCH(QString, price);
    QFETCH(QString, po);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    MessageRecorder recorder;
    frmCreatJob dialog;
    whenShown<frmCreatJob>([&](frmCreatJob *w) {
        child<QComboBox>(w, "cmbQuantity")->setEditText(quantity);
        if (due)
            child<DateEdit>(w, "mskDate_1")->setDate(QDate::currentDate());
        child<QLineEdit>(w, "txtQtyQP")->setText(price);
        child<QLineEdit>(w, "txtPONo")->setText(po);
        child<QPushButton>(w, "cmdOk")->click();
        QCOMPARE(recorder.texts(), QStringList{message});
        QCOMPARE(recorder.last().title, title);
        QCOMPARE(recorder.last().icon, QMessageBox::Critical);
        QVERIFY(w->isVisible());
        QWidget *focused = w->focusWidget();
        QVERIFY(focused);
        QVERIFY2(focused->objectName() == focus || focused->parentWidget()->objectName() == focus,
                 qPrintable(focused->objectName()));
        child<QPushButton>(w, "cmdCancel")->click();
    });
    QVERIFY(!dialog.startUp(breaks(), {}, {}));
}

void TestCreateJobDialog::quantityRoundsAndAnswersTravel() {
    frmCreatJob dialog;
    whenShown<frmCreatJob>([](frmCreatJob *w) {
        fillAll(w);
        child<QComboBox>(w, "cmbQuantity")->setEditText(QStringLiteral("2.5"));
        child<QLineEdit>(w, "txtQtyQP")->setText(QStringLiteral("1,234.5000"));
        child<QCheckBox>(w, "chkOrderRequired")->setChecked(true);
        child<QCheckBox>(w, "chkNotes")->setChecked(true);
        child<QPlainTextEdit>(w, "txtJobNotes")->setPlainText(QStringLiteral("edited"));
        child<QPushButton>(w, "cmdOk")->click();
    });
    QVERIFY(dialog.startUp(breaks(), QStringLiteral("trv"), QStringLiteral("job")));
    QCOMPARE(dialog.Choice, QStringLiteral("OK"));
    QCOMPARE(dialog.quantity, 2);
    QCOMPARE(dialog.QtdPrice, money("1234.50"));
    QCOMPARE(dialog.DateIn, QDate::currentDate());
    QCOMPARE(dialog.DueDate, QDate::currentDate().addDays(14));
    QVERIFY(dialog.OrderRequired);
    QVERIFY(dialog.OperNotes);
    QVERIFY(!dialog.PrintTraveler);
    QCOMPARE(dialog.jobNotes, QStringLiteral("edited"));
    QCOMPARE(dialog.trvNotes, QStringLiteral("trv"));
}

// The quoted price is a money box: "$", grouping and a leading point are taken as typed, key by key.
void TestCreateJobDialog::typedPriceAsPeopleTypeIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("price");
    QTest::newRow("dollar and grouping") << "$1,250.50" << "1250.50";
    QTest::newRow("leading point") << ".45" << "0.45";
    QTest::newRow("plain") << "120" << "120";
}

void TestCreateJobDialog::typedPriceAsPeopleTypeIt() {
    QFETCH(QString, typed);
    QFETCH(QString, price);
    frmCreatJob dialog;
    whenShown<frmCreatJob>([&](frmCreatJob *w) {
        fillAll(w);
        auto *box = child<QLineEdit>(w, "txtQtyQP");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), typed);
        child<QPushButton>(w, "cmdOk")->click();
    });
    QVERIFY(dialog.startUp(breaks(), {}, {}));
    QCOMPARE(dialog.QtdPrice, money(qPrintable(price)));
}

void TestCreateJobDialog::poNoCutAndProposedAgain() {
    {
        frmCreatJob first;
        whenShown<frmCreatJob>([](frmCreatJob *w) {
            fillAll(w);
            auto *po = child<QLineEdit>(w, "txtPONo");
            po->setText(QString(30, u'x'));
            QCOMPARE(po->text(), QString(25, u'x'));
            QTest::keyClick(po, Qt::Key_Y);
            QCOMPARE(po->text(), QString(25, u'x'));
            QTest::keyClick(po, Qt::Key_Backspace);
            QCOMPARE(po->text().size(), 24);
            QTest::keyClicks(po, QStringLiteral("#'z"));
            QCOMPARE(po->text(), QString(24, u'x') + u'z');
            po->setText(QStringLiteral(" PO-77 "));
            child<QPushButton>(w, "cmdOk")->click();
        });
        QVERIFY(first.startUp(breaks(), {}, {}));
        QCOMPARE(first.poNo, QStringLiteral("PO-77"));
    }
    frmCreatJob second;
    whenShown<frmCreatJob>([](frmCreatJob *w) {
        QCOMPARE(child<QLineEdit>(w, "txtPONo")->text(), QStringLiteral("PO-77"));
        child<QLineEdit>(w, "txtPONo")->setText(QStringLiteral("PO-88"));
        child<QPushButton>(w, "cmdCancel")->click();
    });
    QVERIFY(!second.startUp(breaks(), {}, {}));
    // The cancelled use changed nothing: the number confirmed before is proposed.
    whenShown<frmCreatJob>([](frmCreatJob *w) {
        QCOMPARE(child<QLineEdit>(w, "txtPONo")->text(), QStringLiteral("PO-77"));
        w->close();
    });
    QVERIFY(!second.startUp(breaks(), {}, {}));
}

void TestCreateJobDialog::noPriceShownWithoutShowDollar() {
    const qint32 clerk =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"));
    SetCurrentUser(QStringLiteral("clerk"), clerk, 0);
    frmCreatJob dialog;
    whenShown<frmCreatJob>([](frmCreatJob *w) {
        QVERIFY(!child<QLineEdit>(w, "txtQtyQP")->isVisibleTo(w));
        QVERIFY(!child<QWidget>(w, "lblQtyQP")->isVisibleTo(w));
        fillAll(w);
        pick(w, 1);
        QCOMPARE(child<QLineEdit>(w, "txtQtyQP")->text(), QString());
        child<QPushButton>(w, "cmdOk")->click();
    });
    QVERIFY(dialog.startUp(breaks(), {}, {}));
    QCOMPARE(dialog.quantity, 500);
    QCOMPARE(dialog.QtdPrice, money("2.50"));
}

void TestCreateJobDialog::withNotesFollowsPrintTraveler() {
    frmCreatJob dialog;
    whenShown<frmCreatJob>([](frmCreatJob *w) {
        fillAll(w);
        auto *traveler = child<QCheckBox>(w, "chkPrintTraveler");
        auto *notes = child<QCheckBox>(w, "chkPrintNotes");
        traveler->click();
        QVERIFY(notes->isEnabled());
        notes->click();
        traveler->click();
        QVERIFY(!notes->isEnabled());
        QVERIFY(notes->isChecked());
        child<QPushButton>(w, "cmdOk")->click();
    });
    QVERIFY(dialog.startUp(breaks(), {}, {}));
    QVERIFY(!dialog.PrintTraveler);
    QVERIFY(dialog.PrintNotes);
}

void TestCreateJobDialog::editMenuOnTextBoxesOnly() {
    frmCreatJob dialog;
    whenShown<frmCreatJob>([](frmCreatJob *w) {
        auto *notes = child<QPlainTextEdit>(w, "txtJobNotes");
        auto *po = child<QLineEdit>(w, "txtPONo");
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        po->setText(QStringLiteral("PO"));
        po->setFocus();
        po->selectAll();
        child<QAction>(w, "mnuEditPaste")->trigger();
        QCOMPARE(po->text(), QStringLiteral("PO")); // not a plain text box
        notes->setFocus();
        notes->selectAll();
        child<QAction>(w, "mnuEditPaste")->trigger();
        QCOMPARE(notes->toPlainText(), QStringLiteral("clip"));
        notes->selectAll();
        child<QAction>(w, "mnuEditCut")->trigger();
        QCOMPARE(notes->toPlainText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("clip"));
        QCOMPARE(child<QAction>(w, "mnuSpellCheck")->shortcut(), QKeySequence(Qt::Key_F7));
        w->close();
    });
    dialog.startUp(breaks(), {}, QStringLiteral("job"));
}

void TestCreateJobDialog::createJobFromTheEstimateWindow() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Job_Traveler.rpt")));
    const qint64 estNo = handChecked();
    frmEstimate *w = openOn(estNo);
    QVERIFY(w);
    QCOMPARE(w->estimate().estNo, estNo);
    QCOMPARE(child<QComboBox>(w, "dbcJobsCreated")->currentText(), QString());
    MessageRecorder recorder;
    runDialog(w, [](frmCreatJob *d) {
        QCOMPARE(child<QPlainTextEdit>(d, "txtTrvNotes")->toPlainText(), QStringLiteral("deburr all edges"));
        QCOMPARE(child<QPlainTextEdit>(d, "txtJobNotes")->toPlainText(), QStringLiteral("rush"));
        pick(d, 1);
        QCOMPARE(child<QComboBox>(d, "cmbQuantity")->currentText(), QStringLiteral("50"));
        QCOMPARE(child<QLineEdit>(d, "txtQtyQP")->text(), QStringLiteral("9.2500"));
        child<DateEdit>(d, "mskDate_1")->setDate(QDate::currentDate().addDays(7));
        child<QLineEdit>(d, "txtPONo")->setText(QStringLiteral("PO-77"));
        child<QCheckBox>(d, "chkPrintTraveler")->click();
        child<QPushButton>(d, "cmdOk")->click();
    });
    const qint64 jobNo = m_folder->scalar(QStringLiteral("SELECT MAX(JobNo) FROM Job")).toLongLong();
    QVERIFY(jobNo > 0);
    QCOMPARE(
        recorder.texts(),
        QStringList{QStringLiteral("Job # %1 has been created from Estimate # %2").arg(jobNo).arg(estNo)});
    QCOMPARE(recorder.last().title, QStringLiteral("Create a Job"));
    QCOMPARE(recorder.last().icon, QMessageBox::Information);
    QCOMPARE(child<QComboBox>(w, "dbcJobsCreated")->currentText(), QString::number(jobNo));
    QSqlQuery job = m_folder->exec(
        QStringLiteral("SELECT Quantity, QtyQuotedPrice, InvoiceEach, JobShopRate, OneShopRate, JobShopCost, "
                       "TotalHours, InvoiceTotal, PONo FROM Job WHERE JobNo = ?"),
        {jobNo});
    QVERIFY(job.next());
    QCOMPARE(job.value(0).toLongLong(), 50);
    QCOMPARE(Money::fromSql(job.value(1)), money("9.25"));
    QCOMPARE(Money::fromSql(job.value(2)), money("9.25"));
    QCOMPARE(Money::fromSql(job.value(3)), money("50.00"));
    QVERIFY(job.value(4).toInt() != 0);
    QCOMPARE(Money::fromSql(job.value(5)).toString(4), QStringLiteral("2.0000"));
    QCOMPARE(job.value(6).toDouble(), 0.0);
    QCOMPARE(Money::fromSql(job.value(7)).toString(2), QStringLiteral("462.50"));
    QCOMPARE(job.value(8).toString(), QStringLiteral("PO-77"));
    ReportPreviewWindow *p = preview();
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), QStringLiteral("Traveler Report"));
}

void TestCreateJobDialog::travelerChosenByFileName() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Job_Traveler.rpt")));
    // The plain traveler stays in the catalogue; the one with notes, asked for, is missing.
    m_folder->exec(QStringLiteral("DELETE FROM Reports WHERE FileName = 'Job_Traveler_Notes.rpt'"));
    const qint64 estNo = handChecked();
    frmEstimate *w = openOn(estNo);
    QVERIFY(w);
    MessageRecorder recorder;
    runDialog(w, [](frmCreatJob *d) {
        fillAll(d);
        child<QCheckBox>(d, "chkPrintTraveler")->click();
        child<QCheckBox>(d, "chkPrintNotes")->click();
        child<QPushButton>(d, "cmdOk")->click();
    });
    const qint64 jobNo = m_folder->scalar(QStringLiteral("SELECT MAX(JobNo) FROM Job")).toLongLong();
    QCOMPARE(
        recorder.texts(),
        (QStringList{QStringLiteral("The Job Traveler Report is missing!"),
                     QStringLiteral("Job # %1 has been created from Estimate # %2").arg(jobNo).arg(estNo)}));
    QCOMPARE(recorder.shown().first().title, QStringLiteral("No Job Traveler Report"));
    QCOMPARE(recorder.shown().first().icon, QMessageBox::Critical);
    QVERIFY(!preview());
}

void TestCreateJobDialog::previouslyUsedAsks() {
    const qint64 estNo = handChecked();
    frmEstimate *w = openOn(estNo);
    QVERIFY(w);
    MessageRecorder recorder;
    runDialog(w, [](frmCreatJob *d) {
        fillAll(d);
        child<QPushButton>(d, "cmdOk")->click();
    });
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Job")).toLongLong(), 1);
    recorder.clear();
    recorder.answer(QMessageBox::No);
    bool shown = false;
    noneShown(&shown);
    child<QPushButton>(w, "cmdCreateJob")->click();
    QCoreApplication::processEvents(); // the watch ends here, not in a later dialog
    QVERIFY(!shown);
    QCOMPARE(recorder.texts(),
             QStringList{QStringLiteral("This estimate has been previously used for a job. Do "
                                        "you want to create a new job based on this estimate?")});
    QCOMPARE(recorder.last().title, QStringLiteral("Create a Job"));
    QCOMPARE(recorder.last().icon, QMessageBox::Question);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Job")).toLongLong(), 1);
    // Yes goes on to a second job, and the box shows the newest.
    recorder.answer(QMessageBox::Yes);
    runDialog(w, [](frmCreatJob *d) {
        QCOMPARE(child<QLineEdit>(d, "txtPONo")->text(), QStringLiteral("PO-77"));
        fillAll(d);
        child<QPushButton>(d, "cmdOk")->click();
    });
    const qint64 newest = m_folder->scalar(QStringLiteral("SELECT MAX(JobNo) FROM Job")).toLongLong();
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Job")).toLongLong(), 2);
    auto *jobs = child<QComboBox>(w, "dbcJobsCreated");
    QCOMPARE(jobs->currentText(), QString::number(newest));
    QCOMPARE(jobs->count(), 2);
}

void TestCreateJobDialog::failedCreationReportedAndRolledBack() {
    const qint64 estNo = handChecked();
    frmEstimate *w = openOn(estNo);
    QVERIFY(w);
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("JobOper"), QStringLiteral("INSERT"),
                          QStringLiteral("second operation refused"), QStringLiteral("NEW.SeqNo = 2"),
                          &error),
             qPrintable(error));
    MessageRecorder recorder;
    runDialog(w, [](frmCreatJob *d) {
        fillAll(d);
        child<QPushButton>(d, "cmdOk")->click();
    });
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY2(recorder.last().text.contains(QStringLiteral("second operation refused")),
             qPrintable(recorder.last().text));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Job")).toLongLong(), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM JobOper")).toLongLong(), 0);
    QCOMPARE(child<QComboBox>(w, "dbcJobsCreated")->count(), 0);
}

void TestCreateJobDialog::jobRightCheckedWhenPressed() {
    const qint64 estNo = handChecked();
    const qint32 clerk =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"));
    m_folder->grantUser(clerk, QStringLiteral("mnuFileEstimate"));
    m_folder->grantUser(clerk, QStringLiteral("mnuFileJob"));
    SetCurrentUser(QStringLiteral("clerk"), clerk, 0);
    frmEstimate *w = openOn(estNo);
    QVERIFY(w);
    QVERIFY(child<QPushButton>(w, "cmdCreateJob")->isEnabled());
    // The right is taken away while the window is open.
    m_folder->exec(
        QStringLiteral("DELETE FROM securityusers WHERE ID = ? AND ObjectID IN (SELECT ObjectID FROM "
                       "SecurityObjects WHERE SecurityCode = 'mnuFileJob')"),
        {clerk});
    MessageRecorder recorder;
    bool shown = false;
    noneShown(&shown);
    child<QPushButton>(w, "cmdCreateJob")->click();
    QCoreApplication::processEvents(); // the watch ends here, not in a later dialog
    QVERIFY(!shown);
    QCOMPARE(recorder.texts(), QStringList{NoRightToOpenMessage()});
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Job")).toLongLong(), 0);
}

QTEST_MAIN(TestCreateJobDialog)
#include "tst_createjobdialog.moc"
