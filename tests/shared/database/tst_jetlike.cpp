#include "JetLike.h"

#include "TestQueries.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <QUuid>

namespace {

void row(const char *name, const QString &value, const QString &pattern, bool expected) {
    QTest::newRow(name) << value << pattern << expected;
}

} // namespace

class TestJetLike : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void match_data();
    void match();
    void sqlFunction_data();
    void sqlFunction();
    void sqlWhere_data();
    void sqlWhere();
    void sqlPatternFromEachRow();
    void refusesConnectionsItCannotUse();

private:
    QString m_connection;
};

void TestJetLike::initTestCase() {
    m_connection = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    QString error;
    QVERIFY2(RegisterJetLike(db, &error), qPrintable(error));

    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE Customer (ID INTEGER PRIMARY KEY, Name TEXT)")));
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO Customer (Name) VALUES (?)")));
    const QStringList names = {QStringLiteral("Acme Tool"),   QStringLiteral("acme gear"),
                               QStringLiteral("Best Gear 2"), QStringLiteral("Bolt [Co]"),
                               QStringLiteral("Crane 7"),     QStringLiteral("Ébène Moulage")};
    for (const QString &name : names) {
        query.addBindValue(name);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    query.addBindValue(QVariant(QMetaType::fromType<QString>()));
    QVERIFY(query.exec());
}

void TestJetLike::cleanupTestCase() {
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

void TestJetLike::match_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("expected");

    // Plain characters: the whole value, no case.
    row("same text", "Bracket", "Bracket", true);
    row("other case", "ABC", "abc", true);
    row("pattern is a prefix only", "abcd", "abc", false);
    row("value is a prefix only", "abc", "abcd", false);
    row("empty both", "", "", true);
    row("empty pattern", "a", "", false);
    row("percent is literal", "50%", "50%", true);
    row("percent is not a wildcard", "500", "5%", false);
    row("underscore is literal", "ab", "_b", false);
    row("closing bracket alone", "a]", "a]", true);

    // '*'
    row("star, other case", "ABC", "a*", true);
    row("star matches nothing", "a", "a*", true);
    row("star on empty value", "", "*", true);
    row("star in middle", "mississippi", "m*iss*ppi", true);
    row("star then suffix", "abcabc", "*bc", true);
    row("star then wrong suffix", "abcabd", "*bc", false);
    row("stars need the letters", "aa", "a*a*a", false);
    row("backtrack past a false start", "abab-ab", "*ab-*", true);

    // '?' and '#'
    row("question mark", "a-c", "a?c", true);
    row("question mark needs one", "ac", "a?c", false);
    row("question mark on empty", "", "?", false);
    row("hash digit", "Job-1234", "Job-####", true);
    row("hash refuses letter", "abc", "a#c", false);
    row("hash refuses other scripts' digits", "a\u0663c", "a#c", false);
    row("hash refuses superscript", "a\u00b2c", "a#c", false);

    // Lists and ranges
    row("list", "b", "[abc]", true);
    row("not in list", "d", "[abc]", false);
    row("list, other case", "B", "[abc]", true);
    row("list takes one character", "ab", "[ab]", false);
    row("range", "m", "[a-z]", true);
    row("range, other case", "M", "[a-z]", true);
    row("upper range, lower value", "q", "[A-Z]", true);
    row("outside range", "5", "[a-z]", false);
    row("accented letter outside ASCII range", "é", "[a-z]", false);
    row("digit range", "x7", "x[5-9]", true);
    row("digit below range", "x4", "x[5-9]", false);
    row("range and singles", "_", "[a-c_x]", true);
    row("reversed range matches nothing", "m", "[z-a]", false);
    row("dash first is literal", "-", "[-a]", true);
    row("dash last is literal", "-", "[a-]", true);
    row("dash last, no range", "b", "[a-]", false);
    row("dash after range is literal", "-", "[a-c-e]", true);

    // Negated lists
    row("negated, not listed", "d", "[!abc]", true);
    row("negated, listed", "b", "[!abc]", false);
    row("negated, listed other case", "B", "[!abc]", false);
    row("negated range", "5", "[!a-z]", true);
    row("negated needs a character", "", "[!a]", false);
    row("bang not first is literal", "!", "[a!]", true);
    row("negated bang", "!", "[!!]", false);
    row("negated dash first", "-", "[!-a]", false);
    row("negated empty list is any one", "x", "[!]", true);

    // Wildcards made literal
    row("bracketed star", "a*b", "a[*]b", true);
    row("bracketed star is not a wildcard", "axb", "a[*]b", false);
    row("bracketed question mark", "why?", "why[?]", true);
    row("bracketed question mark is not a wildcard", "whyx", "why[?]", false);
    row("bracketed hash", "#1", "[#]#", true);
    row("bracketed hash is not a wildcard", "11", "[#]#", false);
    row("bracketed bracket", "[x", "[[]x", true);
    row("bracketed text in value", "Bolt [Co]", "*[[]Co]", true);

    // Unclosed and empty brackets
    row("unclosed bracket is literal", "a[b", "a[b", true);
    row("unclosed bracket before star", "a[bcd", "a[b*", true);
    row("unclosed bracket needs the bracket", "ab", "a[b", false);
    row("empty brackets take nothing", "ab", "a[]b", true);
    row("empty brackets at end", "a", "a[]", true);
    row("empty brackets are no wildcard", "axb", "a[]b", false);

    // Beyond ASCII
    row("accented, other case", "ÉCOLE", "é*", true);
    row("accented differs from plain", "ECOLE", "é*", false);
    row("decomposed value, composed pattern", "e\u0301cole", "école", true);
    row("composed value, decomposed pattern", "École", "e\u0301?ole", true);
    row("greek", "ΩMEGA", "ω*", true);
    row("cyrillic range", "Ж", "[а-я]", true);
    row("one wildcard per surrogate pair", "😀😀", "??", true);
    row("surrogate pair is one character", "😀", "??", false);
    row("surrogate pair in list", "x😀", "x[😀a]", true);

    // Long values against many stars: an exponential matcher never finishes these (no timing is asserted).
    const QString as(10000, u'a');
    row("long, no final letter", as, "*a*a*a*a*a*a*b", false);
    row("long, final letter", as + u'b', "*a*a*a*a*a*a*b", true);
    row("long, lists between stars", as, "*[a]*[!b]*?*[a-c]*#", false);
}

void TestJetLike::match() {
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(bool, expected);
    QCOMPARE(JetLikeMatch(value, pattern), expected);
}

void TestJetLike::sqlFunction_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("pattern");
    QTest::addColumn<QVariant>("expected");

    const QVariant null(QMetaType::fromType<QString>());
    QTest::newRow("text match") << QVariant("ABC") << QVariant("a*") << QVariant(1);
    QTest::newRow("text mismatch") << QVariant("ABC") << QVariant("b*") << QVariant(0);
    QTest::newRow("non-ASCII through UTF-8") << QVariant("ÉCOLE") << QVariant("é?ole") << QVariant(1);
    QTest::newRow("integer as text") << QVariant(qlonglong(4711)) << QVariant("47##") << QVariant(1);
    QTest::newRow("real as text") << QVariant(2.5) << QVariant("2.5") << QVariant(1);
    QTest::newRow("null value") << null << QVariant("*") << null;
    QTest::newRow("null pattern") << QVariant("x") << null << null;
}

void TestJetLike::sqlFunction() {
    QFETCH(QVariant, value);
    QFETCH(QVariant, pattern);
    QFETCH(QVariant, expected);

    QSqlQuery query(QSqlDatabase::database(m_connection));
    QVERIFY(query.prepare(QStringLiteral("SELECT JETLIKE(?, ?)")));
    query.addBindValue(value);
    query.addBindValue(pattern);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.isNull(0), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(query.value(0).toInt(), expected.toInt());
}

void TestJetLike::sqlWhere_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("prefix without case") << "acme*" << QStringList{"acme gear", "Acme Tool"};
    QTest::newRow("word anywhere") << "*gear*" << QStringList{"acme gear", "Best Gear 2"};
    QTest::newRow("ends with digit") << "* #" << QStringList{"Best Gear 2", "Crane 7"};
    QTest::newRow("literal brackets") << "*[[]Co]" << QStringList{"Bolt [Co]"};
    QTest::newRow("first letter range, negated") << "[!a-c]*" << QStringList{"Ébène Moulage"};
    QTest::newRow("nothing") << "Z*" << QStringList{};
}

void TestJetLike::sqlWhere() {
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);

    QSqlQuery query(QSqlDatabase::database(m_connection));
    QVERIFY(query.prepare(
        QStringLiteral("SELECT Name FROM Customer WHERE JETLIKE(Name, ?) ORDER BY Name COLLATE NOCASE")));
    query.addBindValue(pattern);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(columnTexts(query), expected);
}

void TestJetLike::sqlPatternFromEachRow() {
    // The compiled pattern is kept with the statement; it must not outlive a change of pattern.
    const QString sql =
        QStringLiteral("WITH Pair(v, p) AS (VALUES ('abc', 'a*'), ('abc', 'b*'), ('bcd', 'b*'),"
                       " ('bcd', 'b*'), ('abc', 'b*'))"
                       " SELECT group_concat(JETLIKE(v, p), '') FROM Pair");
    QSqlQuery query(QSqlDatabase::database(m_connection));
    QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("10110"));
}

void TestJetLike::refusesConnectionsItCannotUse() {
    QSqlDatabase invalid;
    QString error;
    QVERIFY(!RegisterJetLike(invalid, &error));
    QCOMPARE(error, QStringLiteral("The connection is not a SQLite connection."));

    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        error.clear();
        QVERIFY(!RegisterJetLike(closed, &error));
        QCOMPARE(error, QStringLiteral("The database connection is not open."));
    }
    QSqlDatabase::removeDatabase(name);
}

QTEST_MAIN(TestJetLike)
#include "tst_jetlike.moc"
