// The spare-parts window: its two displays, the age pictures, deleting batches, the quick reports
// and what the dialogs around it rely on (showing a batch, reading everything again).
#include "CurrentUser.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "ReportPreviewWindow.h"
#include "SpareListRules.h"
#include "SpareMoveRules.h"
#include "SpareParts.h"
#include "SparesWindows.h"
#include "StoredDate.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmSpareNew.h"
#include "frmSpareParts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<SpareAge>)

namespace {

const QStringList kDialogs = {"frmSpareNew", "frmSpareEdit", "frmSpareMove", "frmSpareFind"};

QString caption(int count) {
    return QStringLiteral("Record Selection - %1 records currently displayed.").arg(count);
}

} // namespace

class TestSpareParts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opening();
    void opensInTheSamePlaceEachTime();
    void openingWithoutShowDollar();
    void refusedWithoutCustomers();
    void companyAndLocation();
    void companyOnly();
    void ages_data();
    void ages();
    void deleteBatchesRule();
    void deleteFailureRollsBack();
    void deleteRows();
    void deleteCancelled();
    void deleteNothingSelected();
    void deleteEveryShownBatch();
    void editMarksTheBatchAgain();
    void editWithoutSelection();
    void moveWithoutSelection();
    void showBatch();
    void addedBatchIsShown_data();
    void addedBatchIsShown();
    void writtenElsewhere_data();
    void writtenElsewhere();
    void formulas_data();
    void formulas();
    void reportsPreview();
    void reportsRefuse();
    void noDefaultReport();
    void shippedReportPrintsItsRows();

private:
    qint64 batch(qint64 custId, const QString &part, const QVariant &location, int daysOld, int spareQty = 1);
    frmSpareParts *makeWindow();
    void choose(const QString &company, const QString &location = QString());
    void selectRows(const QList<int> &rows);
    Grid *grid() const { return child<Grid>(m_window.get(), QStringLiteral("sprMain")); }
    QComboBox *location() const { return child<QComboBox>(m_window.get(), QStringLiteral("dbcLocation")); }
    QString frameTitle() const { return child<QGroupBox>(m_window.get(), QStringLiteral("Frame3"))->title(); }
    void click(const QString &button) { child<QPushButton>(m_window.get(), button)->click(); }

    std::unique_ptr<TestProgramFolder> m_folder;
    // Every box is answered, so that a failure a window reports shows in the test rather than waiting.
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<frmSpareParts> m_window;
    QMainWindow *m_main = nullptr;
    QMdiArea *m_area = nullptr;
    qint64 m_acme = 0, m_brite = 0;
    qint64 m_fresh = 0, m_old = 0, m_bay = 0, m_undated = 0;
    QStringList m_opened;
    // What the edit stand-in does to the batch it is given.
    std::function<void(qint64)> m_edit;
};

void TestSpareParts::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_main = new QMainWindow;
    m_area = new QMdiArea;
    m_main->setCentralWidget(m_area);
    m_main->resize(1024, 768);
    m_main->show();
    WindowRegistry::instance().setMdiArea(m_area);
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);

    const auto customer = [this](const QString &company) {
        return m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"), {company},
                                QStringLiteral("CustID"));
    };
    m_acme = customer(QStringLiteral("Acme"));
    m_brite = customer(QStringLiteral("Brite"));
    customer(QStringLiteral("Nobatch"));
    m_fresh = batch(m_acme, QStringLiteral("A-1"), QStringLiteral("Rack 1"), 359);
    m_old = batch(m_acme, QStringLiteral("B-2"), QStringLiteral("Rack 1"), 360);
    m_bay = batch(m_acme, QStringLiteral("A-1"), QStringLiteral("O'Neil Bay"), 0);
    m_undated = batch(m_acme, QStringLiteral("U-9"), QVariant(), -1);
    batch(m_brite, QStringLiteral("Z-1"), QStringLiteral("Rack 1"), 10);

    m_opened.clear();
    m_edit = nullptr;
    for (const QString &name : kDialogs)
        WindowCatalogue::instance().addDialog(name, QString(), [this, name](QWidget *parent) {
            auto *window = qobject_cast<frmSpareParts *>(parent);
            m_opened << (name == u"frmSpareEdit" && window ? name + u' ' + QString::number(window->RecordID)
                                                           : name);
            if (name == u"frmSpareEdit" && m_edit && window)
                m_edit(window->RecordID);
        });
}

void TestSpareParts::cleanup() {
    m_window.reset();
    for (const QString &name : kDialogs)
        WindowCatalogue::instance().remove(name);
    WindowRegistry::instance().setMdiArea(nullptr);
    delete m_main;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

// daysOld below 0 stores no date.
qint64 TestSpareParts::batch(qint64 custId, const QString &part, const QVariant &location, int daysOld,
                             int spareQty) {
    const QVariant date =
        daysOld < 0 ? StoredDate(QDate()) : StoredDate(QDate::currentDate().addDays(-daysOld));
    return m_folder->insert(
        QStringLiteral("INSERT INTO SpareParts (SPartNo, SCustID, SJobNo, SDate, SPONo, "
                       "SSpareQty, SJobQty, SLocation, SparePrice, SpareTotPrice, SEmpID) "
                       "VALUES (?, ?, 2041, ?, 'PO-77', ?, 12, ?, 31.25, 62.5, 17)"),
        {part, custId, date, spareQty, location}, QStringLiteral("index"));
}

frmSpareParts *TestSpareParts::makeWindow() {
    m_window = std::make_unique<frmSpareParts>();
    m_window->show();
    return m_window.get();
}

void TestSpareParts::choose(const QString &company, const QString &place) {
    auto *box = child<QComboBox>(m_window.get(), QStringLiteral("dbcCompID"));
    const int row = box->findText(company);
    QVERIFY2(row >= 0, qPrintable(company));
    box->setCurrentIndex(row);
    if (!place.isEmpty()) {
        const int at = location()->findText(place);
        QVERIFY2(at >= 0, qPrintable(place));
        location()->setCurrentIndex(at);
    }
    // A failed read would say so in a box.
    for (const MessageRequest &shown : m_messages->shown())
        QVERIFY2(shown.icon != QMessageBox::Critical, qPrintable(shown.text));
}

void TestSpareParts::selectRows(const QList<int> &rows) {
    Grid *sheet = grid();
    sheet->clearSelection();
    for (const int row : rows)
        sheet->selectionModel()->select(sheet->model()->index(row, 2),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Opened, closed and opened again: in the middle of the workspace, at its size, every time.
void TestSpareParts::opensInTheSamePlaceEachTime() {
    QList<QRect> places;
    for (int i = 0; i < 3; ++i) {
        auto *window = WindowRegistry::instance().open<frmSpareParts>(QStringLiteral("frmSpareParts"));
        QVERIFY(window);
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        QVERIFY(frame);
        places << frame->geometry();
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(places.at(1), places.at(0));
    QCOMPARE(places.at(2), places.at(0));
    QVERIFY((places.at(0).center() - m_area->viewport()->rect().center()).manhattanLength() <= 2);
}

void TestSpareParts::opening() {
    makeWindow();
    auto *company = child<QComboBox>(m_window.get(), QStringLiteral("dbcCompID"));
    // Only customers with batches are offered, and none is chosen yet.
    QCOMPARE(comboTexts(company), (QStringList{"Acme", "Brite"}));
    QCOMPARE(company->currentIndex(), -1);
    QCOMPARE(m_window->currentCustomer(), 0);
    QVERIFY(child<QRadioButton>(m_window.get(), QStringLiteral("optBoth"))->isChecked());
    QVERIFY(location()->isEnabled());
    QCOMPARE(child<QComboBox>(m_window.get(), QStringLiteral("cboMonths"))->currentText(),
             QStringLiteral("12"));
    QCOMPARE(grid()->rowCount(), 0);
    QCOMPARE(frameTitle(), caption(0));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Spare Parts"));
    // The administrator sees the prices; the query button waits for its builder.
    QVERIFY(!grid()->isColumnHidden(grid()->columnOf(QStringLiteral("SparePrice"))));
    QVERIFY(grid()->isColumnHidden(grid()->columnOf(QStringLiteral("index"))));
    QVERIFY(!child<QPushButton>(m_window.get(), QStringLiteral("cmdList"))->isVisible());
    QVERIFY(child<QPushButton>(m_window.get(), QStringLiteral("cmdEdit"))->isEnabled());
}

void TestSpareParts::openingWithoutShowDollar() {
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuFileSpareParts")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("clerk"), user, group);
    makeWindow();
    QVERIFY(grid()->isColumnHidden(grid()->columnOf(QStringLiteral("SparePrice"))));
    QVERIFY(grid()->isColumnHidden(grid()->columnOf(QStringLiteral("SpareTotPrice"))));
    QVERIFY(!child<QPushButton>(m_window.get(), QStringLiteral("cmdList"))->isVisible());
}

void TestSpareParts::refusedWithoutCustomers() {
    MessageRecorder &messages = *m_messages;
    QVERIFY(!frmSpareParts::refuseWithoutCustomers());
    QVERIFY(messages.shown().isEmpty());
    m_folder->exec(QStringLiteral("DELETE FROM Customer"));
    QVERIFY(frmSpareParts::refuseWithoutCustomers());
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral(
                 "You cannot use the Spare Parts module if you do not have any Customers in the "
                 "database!")});
    QCOMPARE(messages.last().title, QStringLiteral("System Message"));
}

void TestSpareParts::companyAndLocation() {
    makeWindow();
    choose(QStringLiteral("Acme"));
    // A customer alone shows nothing until a location is chosen.
    QCOMPARE(m_window->currentCustomer(), m_acme);
    QCOMPARE(child<QLineEdit>(m_window.get(), QStringLiteral("txtName"))->text(), QString::number(m_acme));
    QCOMPARE(grid()->rowCount(), 0);
    QCOMPARE(frameTitle(), caption(0));
    QCOMPARE(comboTexts(location()), (QStringList{"O'Neil Bay", "Rack 1"}));
    QCOMPARE(location()->currentIndex(), -1);

    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    QCOMPARE(frameTitle(), QStringLiteral("Record Selection - 2 records currently displayed."));
    QCOMPARE(grid()->rowCount(), 2);
    QCOMPARE(grid()->rowKey(0), m_fresh);
    QCOMPARE(grid()->rowKey(1), m_old);
    QCOMPARE(m_window->rowAge(0), std::optional(SpareAge::Fresh));
    QCOMPARE(m_window->rowAge(1), std::optional(SpareAge::Old));
    QCOMPARE(m_window->currentLocation(), QStringLiteral("Rack 1"));

    // Emptying the location empties the grid.
    location()->setCurrentIndex(-1);
    QCOMPARE(grid()->rowCount(), 0);
    QCOMPARE(frameTitle(), caption(0));

    // Another customer starts again from no location.
    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    choose(QStringLiteral("Brite"));
    QCOMPARE(comboTexts(location()), QStringList{"Rack 1"});
    QCOMPARE(location()->currentIndex(), -1);
    QCOMPARE(grid()->rowCount(), 0);
}

void TestSpareParts::companyOnly() {
    makeWindow();
    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    child<QRadioButton>(m_window.get(), QStringLiteral("optCompany"))->click();
    QVERIFY(!location()->isEnabled());
    QCOMPARE(location()->currentText(), QString());
    QCOMPARE(m_window->currentLocation(), QString());
    QCOMPARE(grid()->rowCount(), 4);
    QCOMPARE(frameTitle(), caption(4));
    // The batch without a date shows no picture.
    QCOMPARE(m_window->rowAge(grid()->rowOfKey(m_undated)), std::optional<SpareAge>());

    // A customer chosen in this display shows all its batches at once.
    choose(QStringLiteral("Brite"));
    QCOMPARE(grid()->rowCount(), 1);
    QCOMPARE(frameTitle(), caption(1));

    // Back to the location display: the location is chosen afresh.
    child<QRadioButton>(m_window.get(), QStringLiteral("optBoth"))->click();
    QVERIFY(location()->isEnabled());
    QCOMPARE(grid()->rowCount(), 0);
    QCOMPARE(frameTitle(), caption(0));
    QCOMPARE(comboTexts(location()), QStringList{"Rack 1"});
}

void TestSpareParts::ages_data() {
    QTest::addColumn<QString>("months");
    QTest::addColumn<int>("daysOld");
    QTest::addColumn<std::optional<SpareAge>>("expected");
    QTest::newRow("12 months, 359 days") << "12" << 359 << std::optional(SpareAge::Fresh);
    QTest::newRow("12 months, 360 days") << "12" << 360 << std::optional(SpareAge::Old);
    QTest::newRow("12 months, 200 days") << "12" << 200 << std::optional(SpareAge::Fresh);
    QTest::newRow("6 months, 200 days") << "6" << 200 << std::optional(SpareAge::Old);
    QTest::newRow("no date") << "12" << -1 << std::optional<SpareAge>();
}

void TestSpareParts::ages() {
    QFETCH(QString, months);
    QFETCH(int, daysOld);
    QFETCH(std::optional<SpareAge>, expected);
    const qint64 index = batch(m_brite, QStringLiteral("T-1"), QStringLiteral("Test Shelf"), daysOld);
    makeWindow();
    choose(QStringLiteral("Brite"), QStringLiteral("Test Shelf"));
    auto *box = child<QComboBox>(m_window.get(), QStringLiteral("cboMonths"));
    box->setCurrentText(months);
    QCOMPARE(m_window->rowAge(grid()->rowOfKey(index)), expected);

    // A months box without a number changes no picture; an undated row keeps the one it has.
    box->setCurrentText(QString());
    QCOMPARE(m_window->rowAge(grid()->rowOfKey(index)), expected);
}

// The delete by Index: batches gone meanwhile are skipped, the rest go together.
void TestSpareParts::deleteBatchesRule() {
    const qint64 gone = batch(m_brite, QStringLiteral("G-1"), QStringLiteral("Dock"), 1);
    m_folder->exec(QStringLiteral("DELETE FROM SpareParts WHERE \"index\" = ?"), {gone});
    QString error;
    QCOMPARE(DeleteSpareBatches(m_folder->db(), {m_fresh, gone, m_old}, &error), std::optional(2));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts WHERE SCustID = ?"), {m_acme})
                 .toInt(),
             2);
    QCOMPARE(DeleteSpareBatches(m_folder->db(), {}, &error), std::optional(0));
}

// A batch the database refuses to delete keeps every other batch of the selection, and the window
// says so.
void TestSpareParts::deleteFailureRollsBack() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SpareParts"), QStringLiteral("DELETE"),
                          QStringLiteral("kept on purpose"), QStringLiteral("OLD.SPartNo = 'B-2'"), &error),
             qPrintable(error));
    makeWindow();
    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    selectRows({0, 1});
    m_messages->answer(QMessageBox::Ok);
    click(QStringLiteral("cmdDelete"));
    QCOMPARE(m_messages->shown().size(), 2);
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QVERIFY2(m_messages->last().text.contains(QStringLiteral("kept on purpose")),
             qPrintable(m_messages->last().text));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts WHERE SCustID = ?"), {m_acme})
                 .toInt(),
             4);
    QCOMPARE(grid()->rowCount(), 2);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("SpareParts")));
}

void TestSpareParts::deleteRows() {
    QList<qint64> indexes;
    for (int i = 1; i <= 10; ++i)
        indexes << batch(m_brite, QStringLiteral("P-%1").arg(i), QStringLiteral("Dock"), i);
    makeWindow();
    choose(QStringLiteral("Brite"), QStringLiteral("Dock"));
    QCOMPARE(grid()->rowCount(), 10);
    // Rows 2, 5 and 9 as the user counts them.
    selectRows({1, 4, 8});
    MessageRecorder &messages = *m_messages;
    messages.answer(QMessageBox::Ok);
    click(QStringLiteral("cmdDelete"));
    QCOMPARE(messages.texts(), QStringList{"Once Deleted, data will be unrecoverable.  Continue?"});
    QCOMPARE(messages.last().title, QStringLiteral("Deleting Selected"));
    QCOMPARE(messages.last().icon, QMessageBox::Question);
    for (int i = 0; i < indexes.size(); ++i) {
        const bool gone = i == 1 || i == 4 || i == 8;
        QCOMPARE(
            m_folder
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts WHERE \"index\" = ?"), {indexes[i]})
                .toInt(),
            gone ? 0 : 1);
    }
    QCOMPARE(grid()->rowCount(), 7);
    QCOMPARE(frameTitle(), caption(7));
    QCOMPARE(location()->currentText(), QStringLiteral("Dock"));
    // The other customer's batches are untouched.
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts WHERE SCustID = ?"), {m_acme})
                 .toInt(),
             4);
}

void TestSpareParts::deleteCancelled() {
    makeWindow();
    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    selectRows({0, 1});
    MessageRecorder &messages = *m_messages;
    messages.answer(QMessageBox::Cancel);
    click(QStringLiteral("cmdDelete"));
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts")).toInt(), 5);
    QCOMPARE(grid()->rowCount(), 2);
    QCOMPARE(m_window->selectedIndexes(), (QList<qint64>{m_fresh, m_old}));
}

void TestSpareParts::deleteNothingSelected() {
    makeWindow();
    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    grid()->clearSelection();
    MessageRecorder &messages = *m_messages;
    click(QStringLiteral("cmdDelete"));
    QCOMPARE(messages.texts(), QStringList{"Nothing Selected To Delete!"});
    QCOMPARE(messages.last().title, QStringLiteral("Nothing Selected."));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts")).toInt(), 5);
}

void TestSpareParts::deleteEveryShownBatch() {
    makeWindow();
    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    selectRows({0, 1});
    MessageRecorder &messages = *m_messages;
    messages.answer(QMessageBox::Ok);
    click(QStringLiteral("cmdDelete"));
    QCOMPARE(grid()->rowCount(), 0);
    QCOMPARE(frameTitle(), caption(0));
    QCOMPARE(location()->currentText(), QString());
    QCOMPARE(comboTexts(location()), QStringList{"O'Neil Bay"});
    QCOMPARE(m_window->currentCustomer(), m_acme);
    // Brite's batch at a location of the same name stays.
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts WHERE SCustID = ?"), {m_brite})
                 .toInt(),
             1);
}

// The edit dialog writes its batch with today's date; the window reads it again, and its row turns
// green and stays selected.
void TestSpareParts::editMarksTheBatchAgain() {
    makeWindow();
    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    QCOMPARE(m_window->rowAge(1), std::optional(SpareAge::Old));
    m_edit = [this](qint64 index) {
        m_folder->exec(QStringLiteral("UPDATE SpareParts SET SSpareQty = 5, SDate = ? WHERE \"index\" = ?"),
                       {StoredDate(QDate::currentDate()), index});
    };
    selectRows({1});
    click(QStringLiteral("cmdEdit"));
    QCOMPARE(m_opened, QStringList{QStringLiteral("frmSpareEdit %1").arg(m_old)});
    QCOMPARE(m_window->RecordID, m_old);
    const int row = grid()->rowOfKey(m_old);
    QCOMPARE(m_window->rowAge(row), std::optional(SpareAge::Fresh));
    QCOMPARE(grid()->integer(row, grid()->columnOf(QStringLiteral("SSpareQty"))), 5);
    QCOMPARE(m_window->selectedIndexes(), QList<qint64>{m_old});

    // A double-click on a row edits that row's batch.
    m_opened.clear();
    const QModelIndex first = grid()->model()->index(grid()->rowOfKey(m_fresh), 2);
    emit grid()->doubleClicked(first);
    QCOMPARE(m_opened, QStringList{QStringLiteral("frmSpareEdit %1").arg(m_fresh)});
}

void TestSpareParts::editWithoutSelection() {
    makeWindow();
    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    grid()->clearSelection();
    MessageRecorder &messages = *m_messages;
    click(QStringLiteral("cmdEdit"));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(messages.shown().isEmpty());
}

void TestSpareParts::moveWithoutSelection() {
    makeWindow();
    MessageRecorder &messages = *m_messages;
    // Without a customer nothing happens at all.
    click(QStringLiteral("cmdMove"));
    QVERIFY(messages.shown().isEmpty());
    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    grid()->clearSelection();
    click(QStringLiteral("cmdMove"));
    QCOMPARE(messages.texts(), QStringList{"You have not selected any records to move!"});
    QVERIFY(m_opened.isEmpty());
    selectRows({0});
    click(QStringLiteral("cmdMove"));
    QCOMPARE(m_opened, QStringList{"frmSpareMove"});
}

void TestSpareParts::showBatch() {
    makeWindow();
    // From the company-only display of another customer.
    choose(QStringLiteral("Brite"));
    child<QRadioButton>(m_window.get(), QStringLiteral("optCompany"))->click();
    m_window->showBatch(m_acme, QStringLiteral("O'Neil Bay"), m_bay);
    QCOMPARE(m_window->currentCustomer(), m_acme);
    QVERIFY(m_window->showsLocation());
    QVERIFY(location()->isEnabled());
    QCOMPARE(m_window->currentLocation(), QStringLiteral("O'Neil Bay"));
    QCOMPARE(grid()->rowCount(), 1);
    QCOMPARE(m_window->selectedIndexes(), QList<qint64>{m_bay});
    QCOMPARE(grid()->rowKey(grid()->currentRow()), m_bay);

    // Within the same customer, to another location.
    m_window->showBatch(m_acme, QStringLiteral("Rack 1"), m_old);
    QCOMPARE(m_window->currentLocation(), QStringLiteral("Rack 1"));
    QCOMPARE(grid()->rowCount(), 2);
    QCOMPARE(m_window->selectedIndexes(), QList<qint64>{m_old});

    // A batch without a location shows among all the customer's batches.
    m_window->showBatch(m_acme, QString(), m_undated);
    QVERIFY(!m_window->showsLocation());
    QCOMPARE(grid()->rowCount(), 4);
    QCOMPARE(m_window->selectedIndexes(), QList<qint64>{m_undated});

    // A batch added elsewhere since the window read its lists.
    const qint64 added =
        batch(m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES ('Cobalt')"), {},
                               QStringLiteral("CustID")),
              QStringLiteral("C-7"), QStringLiteral("Rack 9"), 0);
    m_window->showBatch(
        m_folder->scalar(QStringLiteral("SELECT SCustID FROM SpareParts WHERE \"index\" = ?"), {added})
            .toLongLong(),
        QStringLiteral("Rack 9"), added);
    QCOMPARE(m_window->currentCompany(), QStringLiteral("Cobalt"));
    QCOMPARE(m_window->selectedIndexes(), QList<qint64>{added});
}

// The real add dialog, opened by the window's New: OK moves the window to the new batch's customer
// (one that had no batch before, so it is listed only now) and, in the location display, to its
// location; the new batch stands last with the green ball.
void TestSpareParts::addedBatchIsShown_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("byLocation");
    QTest::addColumn<int>("rows");
    QTest::newRow("a customer without batches, by location") << "Nobatch" << true << 1;
    QTest::newRow("a customer's batches, company only") << "Acme" << false << 5;
}

void TestSpareParts::addedBatchIsShown() {
    QFETCH(QString, company);
    QFETCH(bool, byLocation);
    QFETCH(int, rows);
    m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (17, 'Ann', 'Smith')"));
    for (const QString &name : kDialogs)
        WindowCatalogue::instance().remove(name);
    RegisterSparesWindows(WindowCatalogue::instance());
    makeWindow();
    QCOMPARE(child<QComboBox>(m_window.get(), QStringLiteral("dbcCompID"))->findText(QStringLiteral("Nobatch")), -1);
    child<QRadioButton>(m_window.get(), byLocation ? QStringLiteral("optBoth") : QStringLiteral("optCompany"))->click();
    choose(QStringLiteral("Brite"), byLocation ? QStringLiteral("Rack 1") : QString());

    qint64 saved = 0;
    whenShown<frmSpareNew>([&](frmSpareNew *w) {
        auto *companies = child<QComboBox>(w, "dbcCompID");
        companies->setCurrentIndex(companies->findText(company));
        auto *place = child<QComboBox>(w, "dbcLocation");
        place->setFocus();
        place->lineEdit()->selectAll();
        QTest::keyClicks(place, QStringLiteral("Shelf 9"));
        QTest::keyClicks(child<QLineEdit>(w, "txtPart"), QStringLiteral("N-2"));
        auto *employee = child<QComboBox>(w, "dbcEmpId");
        employee->setCurrentIndex(employee->findData(17));
        ::click(w, "cmdNew");
        saved = w->savedIndex();
    });
    click(QStringLiteral("cmdNew"));
    QVERIFY2(saved != 0, qPrintable(m_messages->texts().join(u'|')));
    QCOMPARE(child<QComboBox>(m_window.get(), QStringLiteral("dbcCompID"))->currentText(), company);
    if (byLocation)
        QCOMPARE(location()->currentText(), QStringLiteral("Shelf 9"));
    QCOMPARE(grid()->rowCount(), rows);
    QCOMPARE(grid()->rowKey(rows - 1), saved);
    QCOMPARE(m_window->rowAge(rows - 1), std::optional<SpareAge>(SpareAge::Fresh));
}

// Batches written by another window reach this one by their notice: an added batch is shown at its
// customer, a deleted or moved one leaves the list shown.
void TestSpareParts::writtenElsewhere_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("company");
    QTest::addColumn<int>("rows");
    QTest::newRow("added") << "add"
                           << "Brite" << 1;
    QTest::newRow("deleted") << "delete"
                             << "Acme" << 1;
    QTest::newRow("moved") << "move"
                           << "Acme" << 1;
}

void TestSpareParts::writtenElsewhere() {
    QFETCH(QString, write);
    QFETCH(QString, company);
    QFETCH(int, rows);
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (17, 'Ann', 'Smith')"));
    makeWindow();
    child<QRadioButton>(m_window.get(), QStringLiteral("optBoth"))->click();
    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    QCOMPARE(grid()->rowCount(), 2);
    QString error;
    if (write == u"add") {
        SpareBatch added;
        added.custId = m_brite;
        added.location = QStringLiteral("Shelf 9");
        added.spareQty = 2;
        added.partNo = QStringLiteral("N-2");
        added.empId = 17;
        QCOMPARE(AddSpareParts(MainDatabase(), added).result, SpareAddResult::Done);
    } else if (write == u"delete") {
        QCOMPARE(DeleteSpareBatches(MainDatabase(), {m_old}, &error), std::optional<int>(1));
    } else {
        QVERIFY2(MoveSpareBatches(MainDatabase(), m_acme, {m_old}, QStringLiteral("Rack 2"), &error),
                 qPrintable(error));
    }
    QCOMPARE(child<QComboBox>(m_window.get(), QStringLiteral("dbcCompID"))->currentText(), company);
    QCOMPARE(grid()->rowCount(), rows);
}

void TestSpareParts::formulas_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all") << SpareAllFormula() << QString();
    QTest::newRow("shown, company") << SpareShownFormula(4, std::nullopt) << "{SpareParts.sCustid} = 4";
    QTest::newRow("shown, location") << SpareShownFormula(4, QStringLiteral("O'Neil Bay"))
                                     << "{SpareParts.sCustid} = 4 and {SpareParts.sLocation} = 'O''Neil Bay'";
    QTest::newRow("selected, two") << SpareSelectedFormula({3, 7})
                                   << " {SpareParts.index} = 7 or {SpareParts.index} = 3 ";
    QTest::newRow("selected, one") << SpareSelectedFormula({11}) << " {SpareParts.index} = 11 ";
    QTest::newRow("all title") << SpareAllTitle() << "Full Spare Parts Report";
    QTest::newRow("shown title") << SpareShownTitle(QStringLiteral("Acme"))
                                 << "Spare Parts Inventory for Acme";
    QTest::newRow("selected title") << SpareSelectedTitle() << "Spare Parts Inventory - Selected";
}

void TestSpareParts::formulas() {
    QFETCH(QString, formula);
    QFETCH(QString, expected);
    QCOMPARE(formula, expected);
}

// The three buttons preview the shipped report with their selections; each selection reaches the
// report's rows.
void TestSpareParts::reportsPreview() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Spare_Parts.rpt")));
    makeWindow();
    MessageRecorder &messages = *m_messages;
    const auto printed = [this]() -> QString {
        ReportPreviewWindow *preview = m_window->reportControl().previewWindow();
        return preview ? preview->report().plainText() : QString();
    };
    click(QStringLiteral("cmdPrintAll"));
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    ReportControl &crp1 = m_window->reportControl();
    QCOMPARE(crp1.ReportFileName, m_folder->filePath(QStringLiteral("Spare_Parts.rpt")));
    QCOMPARE(crp1.SelectionFormula, QString());
    QCOMPARE(crp1.WindowTitle, QStringLiteral("Full Spare Parts Report"));
    QVERIFY(printed().contains(QStringLiteral("Z-1")));
    QVERIFY(printed().contains(QStringLiteral("U-9")));

    choose(QStringLiteral("Acme"), QStringLiteral("O'Neil Bay"));
    click(QStringLiteral("cmdPrintScr"));
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(
        crp1.SelectionFormula,
        QStringLiteral("{SpareParts.sCustid} = %1 and {SpareParts.sLocation} = 'O''Neil Bay'").arg(m_acme));
    QCOMPARE(crp1.WindowTitle, QStringLiteral("Spare Parts Inventory for Acme"));
    QVERIFY2(printed().contains(QStringLiteral("O'Neil Bay")), qPrintable(printed()));
    QVERIFY(!printed().contains(QStringLiteral("B-2")));

    child<QRadioButton>(m_window.get(), QStringLiteral("optCompany"))->click();
    click(QStringLiteral("cmdPrintScr"));
    QCOMPARE(crp1.SelectionFormula, QStringLiteral("{SpareParts.sCustid} = %1").arg(m_acme));
    QVERIFY(printed().contains(QStringLiteral("B-2")));
    QVERIFY(!printed().contains(QStringLiteral("Z-1")));

    selectRows({grid()->rowOfKey(m_fresh), grid()->rowOfKey(m_bay)});
    click(QStringLiteral("cmdReportSelected"));
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(crp1.SelectionFormula,
             QStringLiteral(" {SpareParts.index} = %1 or {SpareParts.index} = %2 ").arg(m_bay).arg(m_fresh));
    QCOMPARE(crp1.WindowTitle, QStringLiteral("Spare Parts Inventory - Selected"));
    QVERIFY(printed().contains(QStringLiteral("O'Neil Bay")));
    QVERIFY(printed().contains(QStringLiteral("Rack 1")));
    QVERIFY(!printed().contains(QStringLiteral("B-2")));
}

void TestSpareParts::reportsRefuse() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Spare_Parts.rpt")));
    makeWindow();
    MessageRecorder &messages = *m_messages;
    // Nothing shows: no customer, then a customer without a location in the location display.
    click(QStringLiteral("cmdPrintScr"));
    choose(QStringLiteral("Acme"));
    click(QStringLiteral("cmdReportSelected"));
    QCOMPARE(messages.texts(), (QStringList{"There Are No Records Showing To Print!",
                                            "There Are No Records Showing To Print!"}));
    QCOMPARE(messages.last().title, QStringLiteral("Nothing to Print!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    messages.clear();

    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    grid()->clearSelection();
    click(QStringLiteral("cmdReportSelected"));
    QCOMPARE(messages.texts(), QStringList{"Nothing Selected To Print!"});
    QCOMPARE(messages.last().title, QStringLiteral("Nothing Selected."));
    QVERIFY(!m_window->reportControl().previewWindow());
}

void TestSpareParts::noDefaultReport() {
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Spare Parts'"));
    makeWindow();
    choose(QStringLiteral("Acme"), QStringLiteral("Rack 1"));
    MessageRecorder &messages = *m_messages;
    click(QStringLiteral("cmdPrintAll"));
    click(QStringLiteral("cmdPrintScr"));
    // The missing report is said before the missing selection.
    grid()->clearSelection();
    click(QStringLiteral("cmdReportSelected"));
    QCOMPARE(messages.shown().size(), 3);
    for (const MessageRequest &shown : messages.shown())
        QCOMPARE(shown.title, QStringLiteral("No Default Report"));
    QVERIFY(!m_window->reportControl().previewWindow());
}

// The catalogue names the shipped file as the module's default, and the file prints every column
// the window shows, prices only for those who may see them.
void TestSpareParts::shippedReportPrintsItsRows() {
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral(
                     "SELECT FileName FROM Reports WHERE Module = 'Spare Parts' AND \"default\" = 1"))
                 .toString(),
             QStringLiteral("Spare_Parts.rpt"));
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Spare_Parts.rpt")));
    const ReportRun run =
        RunReport(QStringLiteral("Spare_Parts.rpt"), SpareShownFormula(m_acme, QStringLiteral("Rack 1")));
    RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    const QString text = report->plainText();
    for (const char *shown : {"Acme", "Rack 1", "A-1", "B-2", "2041", "PO-77", "31.25", "62.50"})
        QVERIFY2(text.contains(QLatin1String(shown)), qPrintable(QLatin1String(shown) + u'\n' + text));
    QVERIFY(!text.contains(QStringLiteral("O'Neil Bay")));
    QVERIFY(!text.contains(QStringLiteral("Brite")));
}

QTEST_MAIN(TestSpareParts)
#include "tst_spareparts.moc"
