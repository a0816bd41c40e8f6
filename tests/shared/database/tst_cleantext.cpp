// Text that the two engines cannot store alike is cleaned where values are bound, so what one
// engine stores the other stores too. The stored tests run on the engine of the test run; the
// runs on SQLite and on the server compare the same expected texts.
#include "CleanText.h"
#include "Dialect.h"
#include "Statements.h"
#include "TestProgramFolder.h"

#include <QSqlQuery>
#include <QtTest>

namespace {
const QChar kHigh(0xD83D);
const QChar kLow(0xDE00);

QString withNul(const char *before, const char *after) {
    return QString::fromLatin1(before) + QChar(u'\0') + QString::fromLatin1(after);
}
} // namespace

class TestCleanText : public QObject {
    Q_OBJECT
private slots:
    void cleanText_data();
    void cleanText();
    void otherValuesUntouched();
    void storedText_data();
    void storedText();
    void findPattern_data();
    void findPattern();
};

void TestCleanText::cleanText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");

    QTest::newRow("plain") << "Acme Tool" << "Acme Tool";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("NUL inside") << withNul("Ac", "me") << "Acme";
    QTest::newRow("NUL only") << QString(3, QChar(u'\0')) << "";
    QTest::newRow("lone high surrogate before a letter") << kHigh + QStringLiteral("Surrogate") << "Surrogate";
    QTest::newRow("lone low surrogate") << QStringLiteral("a") + kLow + QStringLiteral("b") << "ab";
    QTest::newRow("high surrogate at the end") << QStringLiteral("ab") + kHigh << "ab";
    QTest::newRow("pair kept") << QStringLiteral("a") + kHigh + kLow << QStringLiteral("a") + kHigh + kLow;
    QTest::newRow("reversed pair") << QStringLiteral("a") + kLow + kHigh + QStringLiteral("b") << "ab";
    QTest::newRow("accents and tabs kept") << "Ébène\tMoulage" << "Ébène\tMoulage";
}

void TestCleanText::cleanText() {
    QFETCH(QString, text);
    QFETCH(QString, cleaned);
    QCOMPARE(CleanText(text), cleaned);
    QCOMPARE(NeedsCleaning(text), text != cleaned);
    QCOMPARE(CleanValue(QVariant(text)).toString(), cleaned);
}

void TestCleanText::otherValuesUntouched() {
    const QVariantList values{QVariant(qlonglong(7)), QVariant(2.5), QVariant(QByteArray("\0x", 2)),
                              QVariant(QMetaType::fromType<QString>())};
    QCOMPARE(CleanValues(values), values);
    QVERIFY(CleanValue(values.last()).isNull());
}

void TestCleanText::storedText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("NUL") << withNul("Acme", " Tool") << "Acme Tool";
    QTest::newRow("lone surrogate") << kHigh + QStringLiteral("Surrogate") << "Surrogate";
    QTest::newRow("emoji kept") << QStringLiteral("Smile ") + kHigh + kLow << QStringLiteral("Smile ") + kHigh + kLow;
    QTest::newRow("plain") << "Acme Tool" << "Acme Tool";
}

void TestCleanText::storedText() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QSqlDatabase db = folder.db();
    QString error;

    // Each way a rule binds values: an insert that gives the key, a statement with its values,
    // and a query its caller prepared and bound.
    const std::optional<qint64> key = InsertReturningKey(
        db, QStringLiteral("INSERT INTO Customer (Company, QBSent) VALUES (?, 0)"), QStringLiteral("CustID"),
        {typed}, &error);
    QVERIFY2(key, qPrintable(error));
    QCOMPARE(StatementValue(db, QStringLiteral("SELECT Company FROM Customer WHERE CustID = ?"), {*key}, &error),
             std::optional<QVariant>(stored));

    QVERIFY2(RunStatement(db, QStringLiteral("UPDATE Customer SET City = ? WHERE CustID = ?"), {typed, *key},
                          &error),
             qPrintable(error));
    QSqlQuery query(db);
    QVERIFY(query.prepare(QStringLiteral("UPDATE Customer SET Contact = ? WHERE CustID = ?")));
    query.addBindValue(typed);
    query.addBindValue(*key);
    QVERIFY2(RunPrepared(query, db, &error), qPrintable(error));

    QSqlQuery read(db);
    QVERIFY2(RunStatement(read, db, QStringLiteral("SELECT City, Contact FROM Customer WHERE CustID = ?"), {*key},
                          &error),
             qPrintable(error));
    QVERIFY(read.next());
    QCOMPARE(read.value(0).toString(), stored);
    QCOMPARE(read.value(1).toString(), stored);

    // A search with the typed text finds the row by what was stored.
    QCOMPARE(StatementHasRow(db, QStringLiteral("SELECT 1 FROM Customer WHERE Company = ?"), {typed}, &error),
             std::optional<bool>(true));
}

void TestCleanText::findPattern_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("found");

    // What a find box could be given before it was held to its field's length: the answer is the
    // same on both engines and comes at once (no time is asserted).
    QTest::newRow("32,767 brackets") << QString(32767, u'[') << 0;
    QTest::newRow("32,767 letters") << QString(32767, u'x') << 0;
    QTest::newRow("32,767 stars") << QString(32767, u'*') << 3;
    QTest::newRow("brackets closed at the end") << QString(32766, u'[') + u']' << 0;
    QTest::newRow("10,000 one-letter lists") << QStringLiteral("[a]").repeated(10000) << 0;
    QTest::newRow("NUL in the pattern") << withNul("ac", "me*") << 2;
    QTest::newRow("lone surrogate in the pattern") << kHigh + QStringLiteral("*[[]co]") << 1;
}

void TestCleanText::findPattern() {
    QFETCH(QString, pattern);
    QFETCH(int, found);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QSqlDatabase db = folder.db();
    for (const char *name : {"Acme Tool", "acme gear", "Bolt [Co]"})
        folder.exec(QStringLiteral("INSERT INTO Customer (Company, QBSent) VALUES (?, 0)"),
                    {QString::fromLatin1(name)});
    QString error;
    const std::optional<QVariant> count = StatementValue(
        db, QStringLiteral("SELECT COUNT(*) FROM Customer WHERE JETLIKE(Company, ?)"), {pattern}, &error);
    QVERIFY2(count, qPrintable(error));
    QCOMPARE(count->toInt(), found);
}

QTEST_GUILESS_MAIN(TestCleanText)
#include "tst_cleantext.moc"
