#include "LookupList.h"
#include "TavexLibrary.h"
#include "TestProgramFolder.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString TermsQuery =
    QStringLiteral("SELECT \"index\", Description, NetDue FROM Terms ORDER BY Description");

qint64 addTerm(const TestProgramFolder &folder, const QString &description, int netDue) {
    folder.exec(QStringLiteral("INSERT INTO Terms (Description, NetDue) VALUES (?, ?)"),
                {description, netDue});
    return folder.scalar(QStringLiteral("SELECT \"index\" FROM Terms WHERE Description = ?"), {description})
        .toLongLong();
}

// A combo box, a QListWidget or a plain QListView, with the look-up on it, and what the
// widget itself shows.
struct Bound {
    std::unique_ptr<QWidget> widget;
    LookupList *lookup = nullptr;

    QStringList shown() const {
        QStringList texts;
        const QAbstractItemModel *model = qobject_cast<QComboBox *>(widget.get())
                                              ? qobject_cast<QComboBox *>(widget.get())->model()
                                              : qobject_cast<QListView *>(widget.get())->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, 0).data().toString());
        return texts;
    }
    QString selectedText() const {
        if (auto *box = qobject_cast<QComboBox *>(widget.get()))
            return box->currentText();
        auto *list = qobject_cast<QListView *>(widget.get());
        return list->currentIndex().data().toString();
    }
};

Bound bind(const QString &kind, const QString &sql = TermsQuery) {
    Bound bound;
    const QStringList tables{QStringLiteral("Terms")};
    if (kind == u"combo") {
        auto *box = new QComboBox;
        bound.widget.reset(box);
        bound.lookup = new LookupList(box, tables, sql);
    } else if (kind == u"list widget") {
        auto *list = new QListWidget;
        bound.widget.reset(list);
        bound.lookup = new LookupList(list, tables, sql);
    } else {
        auto *list = new QListView;
        bound.widget.reset(list);
        bound.lookup = new LookupList(list, tables, sql);
    }
    return bound;
}

} // namespace

class TestLookupList : public QObject {
    Q_OBJECT
private slots:
    void keepsSelectionByKey_data();
    void keepsSelectionByKey();
    void otherTablesLeaveItAlone();
    void keysCompare_data();
    void keysCompare();
    void setCurrentKeyFallsBack();
    void failedReloadKeepsEntries();
    void namedSources_data();
    void namedSources();
};

void TestLookupList::keepsSelectionByKey_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("none");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("keyKept");

    // clang-format off
    for (const QString kind : {"combo", "list widget", "list view"}) {
        const QByteArray k = kind.toUtf8() + ": ";
        QTest::newRow(k + "rows inserted before it") << kind << false << "insert"
            << QStringList{"COD", "Due on receipt", "Net 10", "Net 30"} << "Net 30" << true;
        QTest::newRow(k + "renamed") << kind << false << "rename"
            << QStringList{"Net 10", "Thirty days"} << "Thirty days" << true;
        QTest::newRow(k + "renamed to the top") << kind << true << "rename to top"
            << QStringList{"(none)", "A thirty", "Net 10"} << "A thirty" << true;
        QTest::newRow(k + "deleted, no none entry") << kind << false << "delete"
            << QStringList{"Net 10"} << "" << false;
        QTest::newRow(k + "deleted, none entry") << kind << true << "delete"
            << QStringList{"(none)", "Net 10"} << "(none)" << false;
    }
    // clang-format on
}

void TestLookupList::keepsSelectionByKey() {
    QFETCH(QString, kind);
    QFETCH(bool, none);
    QFETCH(QString, change);
    QFETCH(QStringList, shown);
    QFETCH(QString, selected);
    QFETCH(bool, keyKept);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    addTerm(folder, QStringLiteral("Net 10"), 10);
    const qint64 net30 = addTerm(folder, QStringLiteral("Net 30"), 30);

    Bound bound = bind(kind);
    if (none)
        bound.lookup->setNoneEntry(true, QStringLiteral("(none)"));
    QVERIFY2(bound.lookup->reload(), qPrintable(bound.lookup->lastError()));
    QVERIFY(bound.lookup->setCurrentKey(net30));
    QCOMPARE(bound.lookup->currentValue(QStringLiteral("netdue")).toInt(), 30);

    QSignalSpy keyChanged(bound.lookup, &LookupList::currentKeyChanged);
    QSignalSpy boxChanged(bound.widget.get(),
                          kind == u"combo" ? SIGNAL(currentIndexChanged(int)) : SIGNAL(destroyed()));
    QSignalSpy rowChanged(bound.widget.get(),
                          kind == u"list widget" ? SIGNAL(currentRowChanged(int)) : SIGNAL(destroyed()));
    if (change == u"insert") {
        addTerm(folder, QStringLiteral("COD"), 0);
        addTerm(folder, QStringLiteral("Due on receipt"), 0);
    } else if (change == u"rename") {
        folder.exec(QStringLiteral("UPDATE Terms SET Description = ? WHERE \"index\" = ?"),
                    {QStringLiteral("Thirty days"), net30});
    } else if (change == u"rename to top") {
        folder.exec(QStringLiteral("UPDATE Terms SET Description = ? WHERE \"index\" = ?"),
                    {QStringLiteral("A thirty"), net30});
    } else {
        folder.exec(QStringLiteral("DELETE FROM Terms WHERE \"index\" = ?"), {net30});
    }
    // The window that changed the table says so; the name is matched without regard to case.
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("TERMS"));

    QCOMPARE(bound.shown(), shown);
    QCOMPARE(bound.selectedText(), selected);
    QCOMPARE(bound.lookup->currentText(), selected);
    QCOMPARE(boxChanged.count(), 0);
    QCOMPARE(rowChanged.count(), 0);
    if (keyKept) {
        QCOMPARE(bound.lookup->currentKey().toLongLong(), net30);
        QCOMPARE(bound.lookup->currentValue(QStringLiteral("NetDue")).toInt(), 30);
        QCOMPARE(keyChanged.count(), 0);
    } else {
        QVERIFY(bound.lookup->currentKey().isNull());
        QVERIFY(bound.lookup->currentValue(QStringLiteral("NetDue")).isNull());
        QCOMPARE(keyChanged.count(), 1);
        QVERIFY(keyChanged.at(0).at(0).isNull());
    }
}

void TestLookupList::otherTablesLeaveItAlone() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    addTerm(folder, QStringLiteral("Net 10"), 10);
    Bound bound = bind(QStringLiteral("combo"));
    QVERIFY(bound.lookup->reload());
    addTerm(folder, QStringLiteral("Net 20"), 20);
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("States"));
    QCOMPARE(bound.lookup->count(), 1);
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("Terms"));
    QCOMPARE(bound.lookup->count(), 2);
}

void TestLookupList::keysCompare_data() {
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<bool>("same");
    // clang-format off
    QTest::newRow("int and qint64") << QVariant(7) << QVariant(qint64(7)) << true;
    QTest::newRow("whole double") << QVariant(7.0) << QVariant(qint64(7)) << true;
    QTest::newRow("64-bit") << QVariant(qint64(1) << 40) << QVariant((qint64(1) << 40) + 1) << false;
    QTest::newRow("text, case") << QVariant("ca") << QVariant("CA") << true;
    QTest::newRow("text, different") << QVariant("CA") << QVariant("CO") << false;
    QTest::newRow("number and its text") << QVariant(7) << QVariant("7") << true;
    QTest::newRow("null and zero") << QVariant() << QVariant(0) << false;
    QTest::newRow("null and empty text") << QVariant() << QVariant(QString("")) << false;
    QTest::newRow("nulls") << QVariant() << QVariant() << true;
    // clang-format on
}

void TestLookupList::keysCompare() {
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(bool, same);
    QCOMPARE(LookupList::sameKey(a, b), same);
    QCOMPARE(LookupList::sameKey(b, a), same);
}

void TestLookupList::setCurrentKeyFallsBack() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    folder.exec(QStringLiteral("INSERT INTO States (Code, Description) VALUES ('CA', 'California'), "
                               "('OR', 'Oregon')"));
    // Text keys: the state's code.
    Bound bound =
        bind(QStringLiteral("combo"), QStringLiteral("SELECT Code, Description FROM States ORDER BY Code"));
    auto *box = qobject_cast<QComboBox *>(bound.widget.get());
    QVERIFY(bound.lookup->reload());
    QCOMPARE(box->currentIndex(), -1);
    QSignalSpy keyChanged(bound.lookup, &LookupList::currentKeyChanged);

    QVERIFY(bound.lookup->setCurrentKey(QStringLiteral("or")));
    QCOMPARE(box->currentText(), QStringLiteral("Oregon"));
    QCOMPARE(FindListIndex(box, QStringLiteral("OR"), true), 1);
    QVERIFY(!bound.lookup->setCurrentKey(QStringLiteral("WA")));
    QCOMPARE(box->currentIndex(), -1);
    bound.lookup->setNoneEntry(true);
    QCOMPARE(box->currentIndex(), 0);
    QVERIFY(!bound.lookup->setCurrentKey(QStringLiteral("WA")));
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(keyChanged.count(), 2); // to OR, then to nothing

    // The user's choice is announced with its key.
    box->setCurrentIndex(1);
    QCOMPARE(keyChanged.count(), 3);
    QCOMPARE(keyChanged.at(2).at(0).toString(), QStringLiteral("CA"));
    QCOMPARE(bound.lookup->currentValue(QStringLiteral("Description")).toString(),
             QStringLiteral("California"));
}

void TestLookupList::failedReloadKeepsEntries() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const qint64 net10 = addTerm(folder, QStringLiteral("Net 10"), 10);
    Bound bound = bind(QStringLiteral("list widget"));
    QVERIFY(bound.lookup->reload());
    QVERIFY(bound.lookup->setCurrentKey(net10));
    bound.lookup->setQuery(QStringLiteral("SELECT \"index\", Description FROM NoSuchTable"));
    QVERIFY(!bound.lookup->reload());
    // Why, in the system's words: the engine's code and its own words on the detail line only.
    const QString error = bound.lookup->lastError();
    QVERIFY2(error.startsWith(QStringLiteral("The database could not carry out the work.\n\nError code: ")),
             qPrintable(error));
    for (const char *raw : {"QPSQL", "QSQLITE", "Unable to"})
        QVERIFY2(!error.contains(QLatin1String(raw)), qPrintable(error));
    QCOMPARE(bound.shown(), QStringList{QStringLiteral("Net 10")});
    QCOMPARE(bound.lookup->currentKey().toLongLong(), net10);

    // A query with bound values.
    addTerm(folder, QStringLiteral("Net 45"), 45);
    bound.lookup->setQuery(QStringLiteral("SELECT \"index\", Description FROM Terms WHERE NetDue > ?"), {20});
    QVERIFY(bound.lookup->reload());
    QCOMPARE(bound.shown(), QStringList{QStringLiteral("Net 45")});
    QVERIFY(bound.lookup->currentKey().isNull());
}

void TestLookupList::namedSources_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("shown");

    // clang-format off
    QTest::newRow("countries by name") << "Country" << "Country"
        << QStringList{"Canada", "United States"};
    QTest::newRow("states by description") << "States" << "States"
        << QStringList{"Alberta", "Ohio", "Zulu"};
    QTest::newRow("states by code") << "StatesByCode" << "States"
        << QStringList{"Zulu", "Alberta", "Ohio"};
    QTest::newRow("customers by company") << "Customer" << "Customer"
        << QStringList{"Acme", "Acme", "Brill"};
    QTest::newRow("vendors by company") << "Vendor" << "Vendor"
        << QStringList{"Cole", "Dane"};
    QTest::newRow("terms by description") << "Terms" << "Terms"
        << QStringList{"Net 10", "Net 30"};
    QTest::newRow("unknown") << "Nothing" << "" << QStringList{};
    // clang-format on
}

void TestLookupList::namedSources() {
    QFETCH(QString, name);
    QFETCH(QString, table);
    QFETCH(QStringList, shown);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    folder.exec(QStringLiteral(
        "INSERT INTO Country (Code, Country) VALUES ('US', 'United States'), ('CA', 'Canada')"));
    folder.exec(
        QStringLiteral("INSERT INTO States (Code, Description) VALUES ('OH', 'Ohio'), ('AB', 'Alberta'), "
                       "('AA', 'Zulu')"));
    folder.exec(QStringLiteral("INSERT INTO Customer (Company) VALUES ('Brill'), ('Acme'), ('Acme')"));
    folder.exec(QStringLiteral("INSERT INTO Vendor (Company) VALUES ('Dane'), ('Cole')"));
    addTerm(folder, QStringLiteral("Net 30"), 30);
    addTerm(folder, QStringLiteral("Net 10"), 10);

    const LookupList::Source source = LookupList::source(name);
    QCOMPARE(source.tables, table.isEmpty() ? QStringList() : QStringList{table});
    QComboBox box;
    LookupList lookup(&box, source);
    QCOMPARE(lookup.reload(), !shown.isEmpty());
    QStringList texts;
    for (int row = 0; row < box.count(); ++row)
        texts << box.itemText(row);
    QCOMPARE(texts, shown);
    if (shown.isEmpty())
        return;
    // Two of one name stand in the order of their keys.
    if (name == u"Customer")
        QVERIFY(box.itemData(0).toLongLong() < box.itemData(1).toLongLong());
}

QTEST_MAIN(TestLookupList)
#include "tst_lookuplist.moc"
