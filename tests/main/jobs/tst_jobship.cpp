#include "CurrentUser.h"
#include "DateEdit.h"
#include "DateText.h"
#include "DefaultLocale.h"
#include "Globals.h"
#include "JobShipRules.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "StoredDate.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmJob.h"
#include "frmJobShip.h"

#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
const QDate kToday = QDate::currentDate();

QString shortDate(const QDate &date) {
    return ShortDate(date);
}
} // namespace

// The shipments of a job: the rules of JobShipRules, frmJobShip and frmJobshipAddEdit.
class TestJobShip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checks_data();
    void checks();
    void saveNewStoresTheDayOnly();
    void editAndDeleteOfAGoneRow();
    void listLeftJoinsEmployee();

    void historyListsNewestFirst();
    void shippedJobHasNoNew();
    void deleteKeepsThePosition_data();
    void deleteKeepsThePosition();
    void deletedEmployeeShipmentCanBeDeleted();
    void okAndNewTwiceThenCancel();
    void dialogChecksFocusTheField_data();
    void dialogChecksFocusTheField();
    void typedShippedDate_data();
    void typedShippedDate();
    void quantityBox_data();
    void quantityBox();
    void editLoadsTheRow();
    void editOfAGoneRowIsTold();
    void editWithAMissingEmployeeWarns_data();
    void editWithAMissingEmployeeWarns();
    void editSavedAfterTheRowWentIsNotCounted();
    void noEmployeesWarns();
    void jobWindowOpensTheHistory();

private:
    qint64 addShipment(const QDate &date, qint64 quantity, qint64 empId) const;
    qint64 count() const {
        return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM JobShip")).toLongLong();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    qint64 m_job = 0;
};

void TestJobShip::initTestCase() {
    RegisterJobsWindows(WindowCatalogue::instance());
}

void TestJobShip::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    const qint64 acme = m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"),
                                         {"Acme"}, QStringLiteral("CustID"));
    m_job = m_folder->insert(
        QStringLiteral("INSERT INTO Job (CustID, PartNo, Quantity, Shipped) VALUES (?, 'AB-12', 40, 0)"),
        {acme}, QStringLiteral("JobNo"));
    m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES "
                                  "(7, 'Ann', 'Zeller'), (3, 'Bob', 'Adams')"));
}

void TestJobShip::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

qint64 TestJobShip::addShipment(const QDate &date, qint64 quantity, qint64 empId) const {
    return m_folder->insert(
        QStringLiteral(
            "INSERT INTO JobShip (JobNo, ShippedDate, Quantity, ShippedByEmpID) VALUES (?, ?, ?, ?)"),
        {m_job, date.toString(Qt::ISODate), quantity, empId}, QStringLiteral("jobshipid"));
}

void TestJobShip::checks_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<qint64>("empId");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");
    const QDate day(2026, 3, 2);
    const int none = int(ShipmentField::None), date = int(ShipmentField::Date),
              qty = int(ShipmentField::Quantity), emp = int(ShipmentField::Employee);
    QTest::newRow("good") << day << "12" << qint64(7) << none << "";
    QTest::newRow("today is fine") << kToday << "1" << qint64(7) << none << "";
    QTest::newRow("no date") << QDate() << "12" << qint64(7) << date << "Please enter a valid Shipped Date!";
    QTest::newRow("tomorrow") << kToday.addDays(1) << "12" << qint64(7) << date
                              << "Please enter a valid Shipped Date!";
    QTest::newRow("the date comes first")
        << QDate() << "" << qint64(0) << date << "Please enter a valid Shipped Date!";
    QTest::newRow("empty quantity") << day << "" << qint64(7) << qty << "Quantity may not be blank";
    QTest::newRow("zero") << day << "0" << qint64(7) << qty << "Quantity may not be blank";
    QTest::newRow("below zero") << day << "-3" << qint64(7) << qty << "Quantity may not be blank";
    QTest::newRow("no number") << day << "." << qint64(7) << qty << "Quantity may not be blank";
    QTest::newRow("rounds up to 1") << day << "0.6" << qint64(7) << none << "";
    QTest::newRow("the largest 32-bit") << day << "2147483647" << qint64(7) << none << "";
    QTest::newRow("beyond 32 bits") << day << "2147483648" << qint64(7) << qty
                                    << "Quantity may not be more than 2147483647";
    QTest::newRow("no employee") << day << "12" << qint64(0) << emp << "Employee may not be blank!";
}

void TestJobShip::checks() {
    QFETCH(QDate, date);
    QFETCH(QString, quantity);
    QFETCH(qint64, empId);
    QFETCH(int, field);
    QFETCH(QString, message);
    const ShipmentCheck check = CheckShipment({0, m_job, date, quantity, empId}, kToday);
    QCOMPARE(int(check.field), field);
    QCOMPARE(check.message, message);
}

void TestJobShip::saveNewStoresTheDayOnly() {
    ShipmentEntry entry{0, m_job, QDate(2026, 3, 2), QStringLiteral("12.6"), 7};
    QString error;
    QCOMPARE(SaveShipment(MainDatabase(), entry, &error), ShipmentResult::Done);
    QVERIFY(entry.id > 0);
    const QVariant stored =
        m_folder->scalar(QStringLiteral("SELECT ShippedDate FROM JobShip WHERE jobshipid = ?"), {entry.id});
    if (stored.metaType().id() == QMetaType::QDateTime)
        QCOMPARE(stored.toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    else
        QCOMPARE(stored.toString(), QStringLiteral("2026-03-02"));
    const std::optional<ShipmentRow> row = LoadShipment(MainDatabase(), entry.id);
    QVERIFY(row);
    QCOMPARE(row->quantity, 13);
    QCOMPARE(row->empId, 7);
    QCOMPARE(row->jobNo, m_job);

    entry.quantityText = QStringLiteral("5");
    entry.empId = 3;
    QCOMPARE(SaveShipment(MainDatabase(), entry, &error), ShipmentResult::Done);
    QCOMPARE(LoadShipment(MainDatabase(), entry.id)->quantity, 5);
    QCOMPARE(count(), 1);
}

void TestJobShip::editAndDeleteOfAGoneRow() {
    const qint64 id = addShipment(QDate(2026, 3, 1), 4, 7);
    m_folder->exec(QStringLiteral("DELETE FROM JobShip WHERE jobshipid = ?"), {id});
    ShipmentEntry entry{id, m_job, QDate(2026, 3, 2), QStringLiteral("9"), 7};
    QCOMPARE(SaveShipment(MainDatabase(), entry), ShipmentResult::Missing);
    QCOMPARE(DeleteShipment(MainDatabase(), id), ShipmentResult::Missing);
    QCOMPARE(count(), 0);
    QString error = QStringLiteral("stale");
    QVERIFY(!LoadShipment(MainDatabase(), id, &error));
    QCOMPARE(error, QString());
}

void TestJobShip::listLeftJoinsEmployee() {
    const qint64 older = addShipment(QDate(2026, 1, 5), 4, 7);
    const qint64 gone = addShipment(QDate(2026, 2, 1), 12, 99);
    const qint64 none = addShipment(QDate(2026, 2, 1), 2, 0);
    const std::optional<QList<ShipmentRow>> rows = LoadShipments(MainDatabase(), m_job);
    QVERIFY(rows);
    QList<qint64> ids;
    QStringList names;
    for (const ShipmentRow &row : *rows) {
        ids << row.id;
        names << row.employeeText();
    }
    // Newest first; on the same day the later-added first.
    QCOMPARE(ids, (QList<qint64>{none, gone, older}));
    QCOMPARE(names, (QStringList{"", "", "Ann Zeller"}));
}

void TestJobShip::historyListsNewestFirst() {
    addShipment(QDate(2025, 12, 30), 4, 7);
    addShipment(QDate(2026, 9, 1), 5, 3);
    addShipment(QDate(2026, 2, 1), 6, 7);
    frmJobShip history;
    whenShown<frmJobShip>(QStringLiteral("frmJobShip"), [&](frmJobShip *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Shipping History for Job No. %1").arg(m_job));
        auto *list = child<QTreeWidget>(w, "lvwShip");
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Shipped Date"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Quantity"));
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("Employee"));
        // By date, not by the text of the long date.
        QCOMPARE(treeColumn(list, 0), (QStringList{shortDate(QDate(2026, 9, 1)), shortDate(QDate(2026, 2, 1)),
                                               shortDate(QDate(2025, 12, 30))}));
        QCOMPARE(treeColumn(list, 1), (QStringList{"5", "6", "4"}));
        QCOMPARE(treeColumn(list, 2), (QStringList{"Bob Adams", "Ann Zeller", "Ann Zeller"}));
        QCOMPARE(list->currentItem(), list->topLevelItem(0));
        QVERIFY(child<QPushButton>(w, "cmdNew")->isEnabled());
        // A heading click sorts its column ascending, by value.
        list->header()->sectionClicked(1);
        QCOMPARE(treeColumn(list, 1), (QStringList{"4", "5", "6"}));
        list->header()->sectionClicked(0);
        QCOMPARE(treeColumn(list, 1), (QStringList{"4", "6", "5"}));
        child<QPushButton>(w, "cmdClose")->click();
    });
    history.startUp(m_job, false);
}

void TestJobShip::shippedJobHasNoNew() {
    const qint64 id = addShipment(QDate(2026, 1, 5), 4, 7);
    frmJobShip history;
    QStringList modes;
    history.runShipmentDialog = [&](FormMode mode, qint64 jobNo, qint64 jobshipid) {
        modes << formModeText(mode) + u' ' + QString::number(jobNo) + u' ' + QString::number(jobshipid);
        return false;
    };
    whenShown<frmJobShip>(QStringLiteral("frmJobShip"), [&](frmJobShip *w) {
        QVERIFY(!child<QPushButton>(w, "cmdNew")->isEnabled());
        QVERIFY(child<QPushButton>(w, "cmdEdit")->isEnabled());
        child<QPushButton>(w, "cmdEdit")->click();
        m_messages->answer(QMessageBox::No);
        child<QPushButton>(w, "cmdDelete")->click();
        QCOMPARE(count(), 1);
        m_messages->answer(QMessageBox::Yes);
        child<QPushButton>(w, "cmdDelete")->click();
        QCOMPARE(count(), 0);
        w->close();
    });
    history.startUp(m_job, true);
    QCOMPARE(modes, QStringList{QStringLiteral("Edit %1 %2").arg(m_job).arg(id)});
    QCOMPARE(m_messages->texts(), (QStringList{"Delete this item?", "Delete this item?"}));
    QCOMPARE(m_messages->last().title, QStringLiteral("Delete"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Question);
}

void TestJobShip::deleteKeepsThePosition_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selected");
    QTest::newRow("the middle keeps its position") << 1 << QStringList{"3", "1"} << 1;
    QTest::newRow("the last selects the new last") << 2 << QStringList{"3", "2"} << 1;
    QTest::newRow("the first") << 0 << QStringList{"2", "1"} << 0;
}

void TestJobShip::deleteKeepsThePosition() {
    QFETCH(int, row);
    QFETCH(QStringList, left);
    QFETCH(int, selected);
    for (int n = 1; n <= 3; ++n)
        addShipment(QDate(2026, 1, n), n, 7);
    frmJobShip history;
    whenShown<frmJobShip>(QStringLiteral("frmJobShip"), [&](frmJobShip *w) {
        auto *list = child<QTreeWidget>(w, "lvwShip");
        list->setCurrentItem(list->topLevelItem(row));
        m_messages->answer(QMessageBox::Yes);
        child<QPushButton>(w, "cmdDelete")->click();
        QCOMPARE(treeColumn(list, 1), left);
        QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), selected);
        w->close();
    });
    history.startUp(m_job, false);
}

void TestJobShip::deletedEmployeeShipmentCanBeDeleted() {
    addShipment(QDate(2026, 1, 5), 4, 7);
    addShipment(QDate(2026, 2, 5), 12, 5);
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (5, 'Cy', 'Gone')"));
    m_folder->exec(QStringLiteral("DELETE FROM Employee WHERE EmpID = 5"));
    frmJobShip history;
    whenShown<frmJobShip>(QStringLiteral("frmJobShip"), [&](frmJobShip *w) {
        auto *list = child<QTreeWidget>(w, "lvwShip");
        QCOMPARE(treeColumn(list, 1), (QStringList{"12", "4"}));
        QCOMPARE(treeColumn(list, 2), (QStringList{"", "Ann Zeller"}));
        list->setCurrentItem(list->topLevelItem(0));
        m_messages->answer(QMessageBox::Yes);
        child<QPushButton>(w, "cmdDelete")->click();
        QCOMPARE(treeColumn(list, 1), QStringList{"4"});
        w->close();
    });
    history.startUp(m_job, false);
    QCOMPARE(count(), 1);
}

void TestJobShip::okAndNewTwiceThenCancel() {
    frmJobShip history;
    whenShown<frmJobShip>(QStringLiteral("frmJobShip"), [&](frmJobShip *w) {
        auto *list = child<QTreeWidget>(w, "lvwShip");
        QCOMPARE(list->topLevelItemCount(), 0);
        whenShown<frmJobshipAddEdit>(QStringLiteral("frmJobshipAddEdit"), [&](frmJobshipAddEdit *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("New Shipping"));
            auto *date = child<DateEdit>(d, "etShippedDate");
            auto *qty = child<QLineEdit>(d, "txtQuantity");
            auto *emp = child<QComboBox>(d, "cboEmp");
            QCOMPARE(date->maximumDate(), kToday);
            QCOMPARE(qty->text(), QStringLiteral("0"));
            QCOMPARE(emp->currentIndex(), -1);
            QCOMPARE(emp->count(), 2);
            QCOMPARE(emp->itemText(0), QStringLiteral("Adams, Bob"));
            QCOMPARE(emp->itemData(1).toLongLong(), 7);
            QVERIFY(child<QPushButton>(d, "cmdOKNew")->isEnabled());
            QVERIFY(child<QPushButton>(d, "cmdOK")->isDefault());
            for (int n = 1; n <= 2; ++n) {
                date->setDate(QDate(2026, 1, n));
                qty->setText(QString::number(n * 10));
                emp->setCurrentIndex(n - 1);
                child<QPushButton>(d, "cmdOKNew")->click();
                QVERIFY(d->isVisible());
                // Cleared for the next one.
                QCOMPARE(qty->text(), QStringLiteral("0"));
                QCOMPARE(emp->currentIndex(), -1);
                QCOMPARE(date->date(), date->minimumDate());
            }
            child<QPushButton>(d, "cmdCancel")->click();
        });
        child<QPushButton>(w, "cmdNew")->click();
        QCOMPARE(treeColumn(list, 1), (QStringList{"20", "10"}));
        QCOMPARE(treeColumn(list, 2), (QStringList{"Ann Zeller", "Bob Adams"}));
        w->close();
    });
    history.startUp(m_job, false);
    QCOMPARE(m_messages->texts(), QStringList());
    QCOMPARE(count(), 2);
}

void TestJobShip::dialogChecksFocusTheField_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("employee");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no date") << QDate() << "3" << 0 << "Please enter a valid Shipped Date!"
                             << "etShippedDate";
    QTest::newRow("zero") << QDate(2026, 1, 2) << "0" << 0 << "Quantity may not be blank"
                          << "txtQuantity";
    QTest::newRow("empty") << QDate(2026, 1, 2) << "" << 0 << "Quantity may not be blank"
                           << "txtQuantity";
    QTest::newRow("no employee") << QDate(2026, 1, 2) << "3" << -1 << "Employee may not be blank!"
                                 << "cboEmp";
}

void TestJobShip::dialogChecksFocusTheField() {
    QFETCH(QDate, date);
    QFETCH(QString, quantity);
    QFETCH(int, employee);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    frmJobshipAddEdit dialog;
    whenShown<frmJobshipAddEdit>(QStringLiteral("frmJobshipAddEdit"), [&](frmJobshipAddEdit *d) {
        if (date.isValid())
            child<DateEdit>(d, "etShippedDate")->setDate(date);
        child<QLineEdit>(d, "txtQuantity")->setText(quantity);
        child<QComboBox>(d, "cboEmp")->setCurrentIndex(employee);
        child<QPushButton>(d, "cmdOK")->click();
        QVERIFY(d->isVisible());
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        d->close();
    });
    QVERIFY(!dialog.startUp(FormMode::Add, m_job, 0));
    QCOMPARE(m_messages->texts(), QStringList{message});
    QCOMPARE(m_messages->last().title, QStringLiteral("New Shipping"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QCOMPARE(count(), 0);
}

void TestJobShip::typedShippedDate_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("stored"); // invalid: refused when the box is left, nothing saved
    const QDate day(2026, 12, 18);
    QTest::newRow("short") << "12/18/2026" << day;
    QTest::newRow("ISO") << "2026-12-18" << day;
    QTest::newRow("long") << "Friday, December 18, 2026" << day;
    QTest::newRow("after today") << ShortDate(kToday.addDays(1), QLocale(QLocale::English, QLocale::UnitedStates))
                                 << QDate();
}

void TestJobShip::typedShippedDate() {
    QFETCH(QString, typed);
    QFETCH(QDate, stored);
    const DefaultLocale us(QLocale(QLocale::English, QLocale::UnitedStates));
    frmJobshipAddEdit dialog;
    whenShown<frmJobshipAddEdit>(QStringLiteral("frmJobshipAddEdit"), [&](frmJobshipAddEdit *d) {
        auto *date = child<DateEdit>(d, "etShippedDate");
        QTest::keyClicks(date, typed);
        QCOMPARE(date->text(), typed);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(date, &leave);
        child<QLineEdit>(d, "txtQuantity")->setText(QStringLiteral("4"));
        child<QComboBox>(d, "cboEmp")->setCurrentIndex(0);
        if (!stored.isValid()) {
            QCOMPARE(date->text(), typed); // kept for correction
            d->close();
            return;
        }
        child<QPushButton>(d, "cmdOK")->click();
    });
    QCOMPARE(dialog.startUp(FormMode::Add, m_job, 0), stored.isValid());
    if (!stored.isValid()) {
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Please enter a valid Shipped Date!")});
        QCOMPARE(count(), 0);
        return;
    }
    QCOMPARE(m_messages->texts(), QStringList());
    QCOMPARE(ReadStoredDate(m_folder->scalar(QStringLiteral("SELECT ShippedDate FROM JobShip"))), stored);
}

void TestJobShip::quantityBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("left"); // after leaving the box
    QTest::newRow("letters and minus dropped") << "1a-2"
                                               << "12"
                                               << "12";
    QTest::newRow("rounded on leaving") << "12.6"
                                        << "12.6"
                                        << "13";
    QTest::newRow("empty becomes 0") << ""
                                     << ""
                                     << "0";
    QTest::newRow("ten characters at most") << "123456789012"
                                            << "1234567890"
                                            << "1234567890";
}

void TestJobShip::quantityBox() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, left);
    frmJobshipAddEdit dialog;
    QVERIFY(dialog.prepare(FormMode::Add, m_job, 0));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *qty = child<QLineEdit>(&dialog, "txtQuantity");
    qty->setFocus();
    qty->clear();
    QTest::keyClicks(qty, typed);
    QCOMPARE(qty->text(), kept);
    child<QComboBox>(&dialog, "cboEmp")->setFocus();
    QCOMPARE(qty->text(), left);
    dialog.close();
}

void TestJobShip::editLoadsTheRow() {
    const qint64 id = addShipment(QDate(2026, 1, 5), 4, 7);
    frmJobshipAddEdit dialog;
    whenShown<frmJobshipAddEdit>(QStringLiteral("frmJobshipAddEdit"), [&](frmJobshipAddEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Shipping"));
        QVERIFY(!child<QPushButton>(d, "cmdOKNew")->isEnabled());
        QCOMPARE(child<DateEdit>(d, "etShippedDate")->date(), QDate(2026, 1, 5));
        QCOMPARE(child<QLineEdit>(d, "txtQuantity")->text(), QStringLiteral("4"));
        QCOMPARE(child<QComboBox>(d, "cboEmp")->currentText(), QStringLiteral("Zeller, Ann"));
        child<QLineEdit>(d, "txtQuantity")->setText(QStringLiteral("9"));
        child<QComboBox>(d, "cboEmp")->setCurrentIndex(0);
        QTest::keyClick(child<QLineEdit>(d, "txtQuantity"), Qt::Key_Return);
    });
    QVERIFY(dialog.startUp(FormMode::Edit, m_job, id));
    const std::optional<ShipmentRow> row = LoadShipment(MainDatabase(), id);
    QCOMPARE(row->quantity, 9);
    QCOMPARE(row->empId, 3);
    QCOMPARE(count(), 1);
}

void TestJobShip::editOfAGoneRowIsTold() {
    frmJobShip history;
    const qint64 id = addShipment(QDate(2026, 1, 5), 4, 7);
    whenShown<frmJobShip>(QStringLiteral("frmJobShip"), [&](frmJobShip *w) {
        m_folder->exec(QStringLiteral("DELETE FROM JobShip"));
        child<QPushButton>(w, "cmdEdit")->click(); // no dialog shows
        // Not read again: the list still shows what it read.
        QCOMPARE(child<QTreeWidget>(w, "lvwShip")->topLevelItemCount(), 1);
        w->close();
    });
    history.startUp(m_job, false);
    QCOMPARE(
        m_messages->texts(),
        QStringList{QString::number(id) + " shipping no. not found! Jobship table may need to be fixed!"});
    QCOMPARE(m_messages->last().title, QStringLiteral("Edit Shipping"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
}

void TestJobShip::editWithAMissingEmployeeWarns_data() {
    QTest::addColumn<qint64>("empId");
    QTest::newRow("none stored") << qint64(0);
    QTest::newRow("a deleted badge") << qint64(44);
}

void TestJobShip::editWithAMissingEmployeeWarns() {
    QFETCH(qint64, empId);
    const qint64 id = addShipment(QDate(2026, 1, 5), 4, empId);
    frmJobshipAddEdit dialog;
    QVERIFY(dialog.prepare(FormMode::Edit, m_job, id));
    QCOMPARE(m_messages->texts(), QStringList{"The Employee ID (" + QString::number(empId) +
                                              ") for this record does not exist in the employee table!"});
    QCOMPARE(m_messages->last().title, QStringLiteral("Edit Shipping"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QCOMPARE(child<QComboBox>(&dialog, "cboEmp")->currentIndex(), -1);
}

void TestJobShip::editSavedAfterTheRowWentIsNotCounted() {
    const qint64 id = addShipment(QDate(2026, 1, 5), 4, 7);
    frmJobshipAddEdit dialog;
    whenShown<frmJobshipAddEdit>(QStringLiteral("frmJobshipAddEdit"), [&](frmJobshipAddEdit *d) {
        m_folder->exec(QStringLiteral("DELETE FROM JobShip WHERE jobshipid = ?"), {id});
        child<QPushButton>(d, "cmdOK")->click();
    });
    QVERIFY(!dialog.startUp(FormMode::Edit, m_job, id));
    QVERIFY(dialog.RowGone);
    QCOMPARE(m_messages->texts(), QStringList{ShipmentGoneMessage(id)});
    QCOMPARE(count(), 0);
}

void TestJobShip::noEmployeesWarns() {
    m_folder->exec(QStringLiteral("DELETE FROM Employee"));
    frmJobshipAddEdit dialog;
    QVERIFY(dialog.prepare(FormMode::Add, m_job, 0));
    QCOMPARE(m_messages->texts(),
             QStringList{"You may not add an item without any employee defined!. Please add "
                         "the employees first."});
    QCOMPARE(m_messages->last().title, QStringLiteral("New Shipping"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
}

void TestJobShip::jobWindowOpensTheHistory() {
    addShipment(QDate(2026, 1, 5), 4, 7);
    auto *window = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    QVERIFY(window);
    whenShown<frmJobShip>(QStringLiteral("frmJobShip"), [&](frmJobShip *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Shipping History for Job No. %1").arg(m_job));
        QCOMPARE(treeColumn(child<QTreeWidget>(w, "lvwShip"), 1), QStringList{"4"});
        QVERIFY(child<QPushButton>(w, "cmdNew")->isEnabled());
        w->close();
    });
    child<QPushButton>(window, "cmdShippingHistory")->click();
    QCOMPARE(m_messages->texts(), QStringList());
}

QTEST_MAIN(TestJobShip)
#include "tst_jobship.moc"
