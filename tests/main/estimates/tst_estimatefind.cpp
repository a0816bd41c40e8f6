#include "CurrentUser.h"
#include "DateText.h"
#include "EstimateRecord.h"
#include "EstimatesWindows.h"
#include "FindSearch.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "PickerRules.h"
#include "RecordTarget.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmEstFind.h"
#include "frmEstFound.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {
QList<qint64> found(const QString &pattern) {
    QSqlQuery result;
    QString error;
    if (!RunFind(EstimatePartQuery(pattern), result, &error))
        qFatal("%s", qPrintable(error));
    QList<qint64> keys;
    while (result.next())
        keys << result.value(0).toLongLong();
    return keys;
}

} // namespace

// "&Goto Est" and "G&oto Part" of the estimate window: frmEstFind and frmEstFound.
class TestEstimateFind : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void partPattern_data();
    void partPattern();
    void numberAnswer_data();
    void numberAnswer();

    void captions_data();
    void captions();
    void keyFilter_data();
    void keyFilter();
    void pastedText_data();
    void pastedText();
    void answers_data();
    void answers();

    void notFound();
    void selectNeedsARow();
    void keysPressSelect_data();
    void keysPressSelect();
    void gotoPart();

private:
    FakeRecordWindow *estimateWindow() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<QMdiArea> m_area;
    QHash<QString, qint64> m_est; // by part number
};

void TestEstimateFind::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_area = std::make_unique<QMdiArea>();
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    WindowCatalogue &catalogue = WindowCatalogue::instance();
    RegisterPickerWindows(catalogue);
    catalogue.add({QStringLiteral("frmEstimate"),
                   QStringLiteral("mnuFileEstimate"),
                   QString(),
                   false,
                   [] { return new FakeRecordWindow; },
                   {}});
    m_est.clear();
    const QStringList parts{"ab-123", "AB-12", "XAB-12", "AB12", "AB112",
                            "AB_12X", "AB-1",  "A*B",    "C'D",  "ZZ"};
    int day = 1;
    for (const QString &part : parts)
        m_est.insert(part,
                     m_folder->insert(QStringLiteral("INSERT INTO Estimate (CustID, RFQNo, PartNo, EstDate) "
                                                     "VALUES (?, ?, ?, ?)"),
                                      {3, QStringLiteral("R%1").arg(day), part,
                                       QStringLiteral("2026-03-%1 00:00:00").arg(day++, 2, 10, QChar(u'0'))},
                                      QStringLiteral("EstNo")));
}

void TestEstimateFind::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    WindowCatalogue::instance().remove(QStringLiteral("frmEstimate"));
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

FakeRecordWindow *TestEstimateFind::estimateWindow() const {
    return qobject_cast<FakeRecordWindow *>(WindowRegistry::instance().find(QStringLiteral("frmEstimate")));
}

void TestEstimateFind::partPattern_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("parts"); // found, by estimate number
    QTest::newRow("AB-12: a hyphen is any one character")
        << "AB-12"
        << "AB?12*" << QStringList{"ab-123", "AB-12", "AB112", "AB_12X"};
    QTest::newRow("a plain beginning") << "AB1"
                                       << "AB1*" << QStringList{"AB12", "AB112"};
    QTest::newRow("the user's own wildcard")
        << "A*B"
        << "A*B*" << QStringList{"ab-123", "AB-12", "AB12", "AB112", "AB_12X", "AB-1", "A*B"};
    QTest::newRow("a bracketed literal star") << "A[*]"
                                              << "A[*]*" << QStringList{"A*B"};
    QTest::newRow("a quote is only a character") << "C'"
                                                 << "C'*" << QStringList{"C'D"};
    QTest::newRow("nothing") << "Q"
                             << "Q*" << QStringList();
}

void TestEstimateFind::partPattern() {
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QFETCH(QStringList, parts);
    QCOMPARE(PartPattern(typed), pattern);
    QList<qint64> expected;
    for (const QString &part : parts)
        expected << m_est.value(part);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(found(pattern), expected);
}

void TestEstimateFind::numberAnswer_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<qint64>("number"); // -1: none
    QTest::newRow("digits") << "120" << qint64(120);
    QTest::newRow("leading zeros") << "007" << qint64(7);
    QTest::newRow("nine digits") << "999999999" << qint64(999999999);
    QTest::newRow("beyond nine") << "1234567890" << qint64(123456789);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("a letter") << "12a" << qint64(-1);
    QTest::newRow("a blank") << " 12" << qint64(-1);
}

void TestEstimateFind::numberAnswer() {
    QFETCH(QString, answer);
    QFETCH(qint64, number);
    const std::optional<qint64> read = EstimateNumberAnswer(answer);
    QCOMPARE(read.value_or(-1), number);
}

void TestEstimateFind::captions_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("frame");
    QTest::newRow("estimate") << "Estimate"
                              << "Find Estimate"
                              << "Enter an Estimate No. to Find";
    QTest::newRow("part") << "Part No."
                          << "Find Part"
                          << "Enter a Part No. to Find";
    QTest::newRow("kind is compared with its case") << "estimate"
                                                    << "Find Part"
                                                    << "Enter a Part No. to Find";
}

void TestEstimateFind::captions() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, frame);
    frmEstFind find;
    whenShown<frmEstFind>([&](frmEstFind *w) {
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(child<QGroupBox>(w, "fraValue")->title(), frame);
        QCOMPARE(child<QLineEdit>(w, "txtNo")->text(), QString());
        QCOMPARE(child<QPushButton>(w, "cmdFind")->text(), QStringLiteral("&Find"));
        QVERIFY(child<QPushButton>(w, "cmdFind")->isDefault());
        child<QPushButton>(w, "cmdCancel")->click();
    });
    QString value = QStringLiteral("stale");
    find.startUp(kind, value);
    QCOMPARE(value, QString());
    QCOMPARE(find.FindKind, kind);
}

void TestEstimateFind::keyFilter_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("number: digits only") << "Estimate"
                                         << "1a2 b-3.+"
                                         << "123";
    QTest::newRow("number: nine at most") << "Estimate"
                                          << "1234567890"
                                          << "123456789";
    QTest::newRow("part: no bar or quotes") << "Part No."
                                            << "AB|'\"-*?#[1]"
                                            << "AB-*?#[1]";
    QTest::newRow("part: 25 at most") << "Part No." << QString(30, u'x') << QString(25, u'x');
}

void TestEstimateFind::keyFilter() {
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    frmEstFind find;
    whenShown<frmEstFind>([&](frmEstFind *w) {
        auto *box = child<QLineEdit>(w, "txtNo");
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), kept);
        // Backspace still works at the limit.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), kept.chopped(1));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QString value;
    find.startUp(kind, value);
    QCOMPARE(value, kept.chopped(1));
}

void TestEstimateFind::pastedText_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("number: digits kept") << "Estimate"
                                         << "A1B2 C3"
                                         << "123";
    QTest::newRow("number: cut at nine") << "Estimate"
                                         << "12345678901"
                                         << "123456789";
    QTest::newRow("part: cut at 25") << "Part No." << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234")
                                     << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    QTest::newRow("part: not filtered") << "Part No."
                                        << "A|B"
                                        << "A|B";
}

void TestEstimateFind::pastedText() {
    QFETCH(QString, kind);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    frmEstFind find;
    whenShown<frmEstFind>([&](frmEstFind *w) {
        auto *box = child<QLineEdit>(w, "txtNo");
        // The box takes no more than the field it searches holds.
        QCOMPARE(box->maxLength(), kind == u"Estimate" ? 9 : kEstimatePartNoLength);
        box->insert(pasted); // what a paste does to the box
        QCOMPARE(box->text(), kept);
        child<QPushButton>(w, "cmdFind")->click();
    });
    QString value;
    find.startUp(kind, value);
    QCOMPARE(value, kept);
}

void TestEstimateFind::answers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button"); // cmdFind, cmdCancel, escape, close
    QTest::addColumn<QString>("value");
    QTest::newRow("find") << " AB-1 "
                          << "cmdFind"
                          << " AB-1 ";
    QTest::newRow("find with nothing typed") << ""
                                             << "cmdFind"
                                             << "";
    QTest::newRow("cancel") << "AB"
                            << "cmdCancel"
                            << "";
    QTest::newRow("escape") << "AB"
                            << "escape"
                            << "";
    QTest::newRow("close box") << "AB"
                               << "close"
                               << "";
}

void TestEstimateFind::answers() {
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, value);
    frmEstFind find;
    whenShown<frmEstFind>([&](frmEstFind *w) {
        child<QLineEdit>(w, "txtNo")->setText(typed);
        if (button == QLatin1String("escape"))
            QTest::keyClick(child<QLineEdit>(w, "txtNo"), Qt::Key_Escape);
        else if (button == QLatin1String("close"))
            w->close();
        else
            child<QPushButton>(w, qPrintable(button))->click();
    });
    QString answer = QStringLiteral("stale");
    find.startUp(QStringLiteral("Part No."), answer);
    QCOMPARE(answer, value);
    QCOMPARE(find.FindValue, value);
}

void TestEstimateFind::notFound() {
    frmEstFound list;
    bool shown = false;
    noneShown(&shown);
    QVERIFY(!list.startUp(PartPattern(QStringLiteral("Q-1"))));
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(m_messages->texts(), QStringList{"Part(s) not found!"});
    QCOMPARE(m_messages->last().title, QStringLiteral("System Message"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
    QVERIFY(!estimateWindow());
}

void TestEstimateFind::selectNeedsARow() {
    frmEstFound list;
    whenShown<frmEstFound>([&](frmEstFound *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Found Estimates"));
        auto *grid = child<Grid>(w, "sprEstFound");
        auto *select = child<QPushButton>(w, "cmdSelect");
        QCOMPARE(select->text(), QStringLiteral("&Select"));
        QCOMPARE(child<QPushButton>(w, "cmdCancel")->text(), QStringLiteral("Cancel"));
        QStringList headers;
        for (int c = 0; c < grid->columnCount(); ++c)
            headers << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Est. #", "Cust. #", "RFQ #", "Part #", "Est. Date"}));
        // One estimate matched; it is listed all the same.
        QCOMPARE(gridColumn(grid, 3), QStringList{"AB12"});
        QVERIFY(!select->isEnabled());
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w->isVisible()); // neither key does anything yet

        const QRect cell = grid->visualRect(grid->model()->index(0, 3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(select->isEnabled());
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          grid->horizontalHeader()->rect().center());
        QVERIFY(!select->isEnabled());
        child<QPushButton>(w, "cmdCancel")->click();
    });
    QVERIFY(list.startUp(QStringLiteral("AB12*")));
    QCOMPARE(list.ChosenKey, 0);
    QVERIFY(!estimateWindow());
}

void TestEstimateFind::keysPressSelect_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("escape") << int(Qt::Key_Escape);
}

void TestEstimateFind::keysPressSelect() {
    QFETCH(int, key);
    frmEstFound list;
    whenShown<frmEstFound>([&](frmEstFound *w) {
        auto *grid = child<Grid>(w, "sprEstFound");
        QCOMPARE(gridColumn(grid, 3), (QStringList{"ab-123", "AB-12", "AB112", "AB_12X"}));
        const QRect cell = grid->visualRect(grid->model()->index(2, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(w, Qt::Key(key));
    });
    QVERIFY(list.startUp(PartPattern(QStringLiteral("AB-12"))));
    QCOMPARE(list.ChosenKey, m_est.value(QStringLiteral("AB112")));
    QVERIFY(estimateWindow());
    QCOMPARE(estimateWindow()->keys, QList<qint64>{m_est.value(QStringLiteral("AB112"))});
}

void TestEstimateFind::gotoPart() {
    // The part number typed, then the list of what it matched: a double-click chooses.
    whenShown<frmEstFind>([](frmEstFind *w) {
        QTest::keyClicks(child<QLineEdit>(w, "txtNo"), QStringLiteral("ab-12"));
        whenShown<frmEstFound>([](frmEstFound *list) {
            auto *grid = child<Grid>(list, "sprEstFound");
            QCOMPARE(gridColumn(grid, 3), (QStringList{"ab-123", "AB-12", "AB112", "AB_12X"}));
            QCOMPARE(gridColumn(grid, 2), (QStringList{"R1", "R2", "R5", "R6"}));
            QCOMPARE(gridColumn(grid, 4),
                     (QStringList{ShortDate(QDate(2026, 3, 1)), ShortDate(QDate(2026, 3, 2)),
                                  ShortDate(QDate(2026, 3, 5)), ShortDate(QDate(2026, 3, 6))}));
            const QRect cell = grid->visualRect(grid->model()->index(1, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        });
        child<QPushButton>(w, "cmdFind")->click();
    });
    const qint64 chosen = GotoEstimatePart();
    QCOMPARE(m_messages->texts(), QStringList());
    QCOMPARE(chosen, m_est.value(QStringLiteral("AB-12")));
    QCOMPARE(estimateWindow()->keys, QList<qint64>{m_est.value(QStringLiteral("AB-12"))});
}

QTEST_MAIN(TestEstimateFind)
#include "tst_estimatefind.moc"
