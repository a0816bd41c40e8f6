#include "SelectionFormula.h"

#include "TestProgramFolder.h"
#include "TestQueries.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <utility>

// Feeds the translator formulas it was never shown: random characters, random runs of formula
// fragments, formulas made by the grammar, and those formulas damaged. Whatever comes in, the answer
// must be a clear error or a condition that SQLite runs with the values bound, built only of the
// SQL the translator is allowed to write.

namespace {

const QStringList kTextFields = {QStringLiteral("Job.PONo"), QStringLiteral("Job.PartNo"),
                                 QStringLiteral("Job.Description"), QStringLiteral("Customer.Company")};
const QStringList kNumberFields = {QStringLiteral("Job.JobNo"), QStringLiteral("Job.Quantity"),
                                   QStringLiteral("Job.Shipped")};
const QString kDateField = QStringLiteral("Job.JobDueDate");

QStringList allowedFields() {
    return kTextFields + kNumberFields + QStringList{kDateField};
}

// Formula fragments, whole and broken, separated by |.
const QStringList kFragments =
    QStringLiteral(
        "{Job.JobNo}|{job.pono}|{Customer.Company}|{Job.JobDueDate}|{Job.Secret}|{Job.JobNo|'A''B'|"
        "\"x\"\"y\"|'|\"|12|-3.5|9223372036854775808|1.|.5|#1/31/2024#|#2/30/2024#|#1/31/2024 1:05 "
        "PM#|#|date(2024,2,29)|date({Job.JobDueDate})|date(|date|true|False|and|OR|not|in|to|like|'*x?'|=|<>|"
        "<|>=|<=|>|+|(|(|)|,|-|;|--|/*|Android|{}|?")
        .split(u'|');

const QString kCharacters =
    QStringLiteral("{}.'\"#()=<>+-,;*?/:! \t\nandortilkeufsJobN.0123456789AMP_\u00e9");

// The only words and identifiers the translator may write.
const QSet<QString> kSqlWords = {"AND",    "OR",        "NOT",   "IN",      "CAST", "AS",
                                 "double", "precision", "lower", "JETLIKE", "date", "datetime"};

QString unsafeSql(const QString &clause, const QSet<QString> &identifiers) {
    qsizetype i = 0;
    const qsizetype n = clause.size();
    while (i < n) {
        const QChar c = clause[i];
        if (c == u' ' || c == u'?' || QStringView(u"=<>(),.").contains(c)) {
            ++i;
        } else if (c == u'|' && i + 1 < n && clause[i + 1] == u'|') {
            i += 2;
        } else if (c == u'"') {
            QString name;
            for (++i;; ++i) {
                if (i >= n)
                    return QStringLiteral("unclosed identifier");
                if (clause[i] == u'"') {
                    if (i + 1 < n && clause[i + 1] == u'"') {
                        name += u'"';
                        ++i;
                        continue;
                    }
                    break;
                }
                name += clause[i];
            }
            ++i;
            if (!identifiers.contains(name))
                return QStringLiteral("identifier ") + name;
        } else if ((c == u'0' || c == u'1') && (i + 1 >= n || !clause[i + 1].isLetterOrNumber())) {
            ++i;
        } else if (c.isLetter()) {
            const qsizetype start = i;
            while (i < n && clause[i].isLetter())
                ++i;
            if (!kSqlWords.contains(clause.mid(start, i - start)))
                return QStringLiteral("word ") + clause.mid(start, i - start);
        } else {
            return QStringLiteral("character ") + c;
        }
    }
    return {};
}

class FormulaMaker {
public:
    explicit FormulaMaker(quint32 seed) : m_random(seed) {}

    int pick(int n) { return int(m_random.bounded(n)); }
    template <typename T> const T &pickOf(const QList<T> &list) { return list[pick(int(list.size()))]; }

    QString characters(int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += kCharacters[pick(int(kCharacters.size()))];
        return text;
    }

    QString fragments(int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += pickOf(kFragments) + QStringList{"", " ", " ", "\n"}[pick(4)];
        return text;
    }

    // A formula the language accepts.
    QString condition(int depth) {
        if (depth >= 4 || pick(3) == 0)
            return comparison();
        switch (pick(4)) {
        case 0:
            return keyword("not") + space() + condition(depth + 1);
        case 1:
            return "(" + space(0) + condition(depth + 1) + space(0) + ")";
        default:
            return condition(depth + 1) + space() + keyword(pick(2) ? "and" : "or") + space() +
                   condition(depth + 1);
        }
    }

    // Conditions joined until the formula is about the given length.
    QString chain(int length) {
        QString formula = condition(0);
        while (formula.size() < length)
            formula += space() + keyword(pick(2) ? "and" : "or") + space() + condition(0);
        return formula;
    }

    // A formula of picked values, mostly = and <> between a few columns and values that some jobs
    // hold (texts in other cases, numbers typed as texts, days and moments, the column on either
    // side), and the same formula with every comparison wrapped so that it cannot join a list:
    // "(c and true) or false" is c, and whether "not" turns it over or not, c stays inside a group
    // of the other kind from the one around it.
    std::pair<QString, QString> picks(int depth) {
        if (depth >= 2 || pick(4) == 0) {
            const QString comparison = pickedComparison();
            return {comparison, "((" + comparison + " and true) or false)"};
        }
        switch (pick(4)) {
        case 0: {
            const auto [inner, apart] = picks(depth + 1);
            return {keyword("not") + " (" + inner + ")", keyword("not") + " (" + apart + ")"};
        }
        default: {
            const QString joiner = space() + keyword(pick(2) ? "or" : "and") + space();
            QStringList items, apartItems;
            for (int count = 2 + pick(4); count > 0; --count) {
                auto [item, apart] = picks(depth + 1);
                items.append("(" + item + ")");
                apartItems.append("(" + apart + ")");
            }
            return {items.join(joiner), apartItems.join(joiner)};
        }
        }
    }

    QString damaged(QString formula) {
        for (int mutations = 1 + pick(3); mutations > 0; --mutations) {
            const int at = pick(int(formula.size()) + 1);
            const int span = pick(int(formula.size() - at) + 1);
            switch (pick(4)) {
            case 0:
                formula.remove(at, span);
                break;
            case 1:
                formula.insert(at, pickOf(kFragments));
                break;
            case 2:
                formula.insert(at, formula.mid(at, span));
                break;
            default:
                formula.insert(at, kCharacters[pick(int(kCharacters.size()))]);
                break;
            }
        }
        return formula;
    }

private:
    QString space(int least = 1) {
        static const QStringList spaces = {"", " ", "  ", "\t", "\n "};
        return spaces[least + pick(int(spaces.size()) - least)];
    }

    QString keyword(const QString &word) {
        QString spelled = word;
        for (QChar &c : spelled)
            c = pick(2) ? c.toUpper() : c;
        return spelled;
    }

    QString field(const QString &name) { return "{" + keyword(name) + "}"; }

    QString text() {
        const QChar quote = pick(2) ? u'\'' : u'"';
        QString body;
        for (int i = pick(5); i > 0; --i) {
            const QChar c = QStringLiteral("ab' \"*?#[]%_-;")[pick(14)];
            body += c;
            if (c == quote)
                body += c;
        }
        return quote + body + quote;
    }

    QString number() {
        switch (pick(3)) {
        case 0:
            return QString::number(pick(1000));
        case 1:
            return "-" + space(0) + QString::number(pick(1000));
        default:
            return QString::number(pick(100)) + "." + QString::number(pick(100));
        }
    }

    QString date() {
        const int month = 1 + pick(12), day = 1 + pick(28), year = 1990 + pick(50);
        switch (pick(4)) {
        case 0:
            return QStringLiteral("date(%1, %2, %3)").arg(year).arg(month).arg(day);
        case 1:
            return QStringLiteral("#%1/%2/%3#").arg(month).arg(day).arg(year);
        case 2:
            return QStringLiteral("#%1/%2/%3 %4:%5 %6#")
                .arg(month)
                .arg(day)
                .arg(year)
                .arg(1 + pick(12))
                .arg(pick(60), 2, 10, QChar(u'0'))
                .arg(pick(2) ? "AM" : "pm");
        default:
            return "date(" + field(kDateField) + ")";
        }
    }

    QString value(int kind) {
        switch (kind) {
        case 0:
            return pick(3) ? text() : field(pickOf(kTextFields)) + space(0) + "+" + space(0) + text();
        case 1:
            return number();
        default:
            return date();
        }
    }

    QString comparison() {
        static const QStringList operators = {"=", "<>", "<", ">", "<=", ">="};
        const int kind = pick(3);
        const QString subject = field(kind == 0   ? pickOf(kTextFields)
                                      : kind == 1 ? pickOf(kNumberFields)
                                                  : kDateField);
        switch (pick(4)) {
        case 0:
            return subject + space() + keyword("in") + space() + value(kind) + space() + keyword("to") +
                   space() + value(kind);
        case 1:
            return subject + space() + keyword("like") + space() + text();
        case 2:
            return value(kind) + space(0) + pickOf(operators) + space(0) + subject;
        default:
            return subject + space(0) + pickOf(operators) + space(0) + value(kind);
        }
    }

    QString pickedComparison() {
        static const QList<QStringList> picked = {
            {"{Job.JobNo}", "1", "2", "3", "6", "7", "'4'"},
            {"{Job.PONo}", "'ab'", "'AB'", "'a''b'", "'b'", "\"'X'\"", "'none'"},
            {"{Job.Quantity}", "0", "10", "20", "10.0", "'20'"},
            {"{Job.JobDueDate}", "#1/31/2024#", "#1/1/2024#", "date(2024, 2, 1)", "#1/31/2024 23:59:59#",
             "#1/1/2024 00:00#", "#12/31/2023 11:59:59 PM#", "#1/31/2024 0:00#"},
            {"date({Job.JobDueDate})", "#1/31/2024#", "#12/31/2023#", "#1/1/2024 00:00#"},
            {"{Job.Shipped}", "true", "false"}};
        static const QStringList others = {
            "{Job.JobNo} < 4", "{Job.PONo} like 'a*'", "{Job.JobNo} = {Job.Quantity}",
            "{Customer.Company} + '' = 'ACME tool'", "{Job.PONo} <> {Job.PartNo}"};
        if (pick(8) == 0)
            return pickOf(others);
        const QStringList &column = pickOf(picked);
        const QString value = column[1 + pick(int(column.size()) - 1)];
        const QString op = pick(4) ? QStringLiteral("=") : QStringLiteral("<>");
        return pick(2) ? column.first() + " " + op + " " + value : value + " " + op + " " + column.first();
    }

    QRandomGenerator m_random;
};

enum class Source { Characters, Fragments, Grammar, LongGrammar, Damaged };

} // namespace

class TestFormulaFuzz : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answersEveryFormula_data();
    void answersEveryFormula();
    void extremes_data();
    void extremes();
    void foldingKeepsRows();

private:
    void check(const QString &formula, bool valid, bool *accepted);
    QList<qlonglong> selectedJobs(const QString &formula, QString *clause);

    std::unique_ptr<TestProgramFolder> m_folder;
    QSet<QString> m_identifiers;
};

void TestFormulaFuzz::initTestCase() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    // Jobs with texts in several cases, days with and without times, and unknown values.
    m_folder->exec(
        QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (1, 'Acme Tool'), (2, 'Best Gear')"));
    const QString insert =
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PONo, PartNo, JobDueDate, Shipped, "
                       "Quantity) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QVariant null;
    m_folder->exec(insert, {1, 1, "A'B", "a'b", "2024-01-01 00:00:00", 1, 10});
    m_folder->exec(insert, {2, 2, "AB", "ab-200", "2024-01-31", 0, 0});
    m_folder->exec(insert, {3, 1, "'x'", "XY-100", "2024-01-31 23:59:59", 0, 20});
    m_folder->exec(insert, {4, 2, null, "XY-2000", "2024-02-01 00:00:00", 0, 10});
    m_folder->exec(insert, {5, null, "B", "b", "2023-12-31 23:59:59", 1, null});
    m_folder->exec(insert, {6, null, null, null, null, 0, null});
    m_folder->exec(insert, {7, 1, "ab", "AB", "2024-01-31 00:00:00", 1, 6});
    for (const QString &field : allowedFields())
        m_identifiers += QSet<QString>{field.section(u'.', 0, 0).toLower(), field.section(u'.', 1).toLower()};
}

void TestFormulaFuzz::cleanupTestCase() {
    m_folder.reset();
}

void TestFormulaFuzz::answersEveryFormula_data() {
    QTest::addColumn<Source>("source");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");

    QTest::newRow("random characters") << Source::Characters << 5000 << 40;
    QTest::newRow("random fragments") << Source::Fragments << 5000 << 16;
    QTest::newRow("grammar") << Source::Grammar << 3000 << 0;
    QTest::newRow("long grammar") << Source::LongGrammar << 40 << 30000;
    QTest::newRow("damaged grammar") << Source::Damaged << 5000 << 0;
}

void TestFormulaFuzz::answersEveryFormula() {
    QFETCH(Source, source);
    QFETCH(int, count);
    QFETCH(int, size);

    FormulaMaker maker(20240531u + quint32(source));
    int acceptedCount = 0;
    for (int i = 0; i < count; ++i) {
        QString formula;
        switch (source) {
        case Source::Characters:
            formula = maker.characters(maker.pick(size + 1));
            break;
        case Source::Fragments:
            formula = maker.fragments(1 + maker.pick(size));
            break;
        case Source::Grammar:
            formula = maker.condition(0);
            break;
        case Source::LongGrammar:
            formula = maker.chain(size / 2 + maker.pick(size / 2));
            break;
        case Source::Damaged:
            formula = maker.damaged(maker.condition(0));
            break;
        }
        const bool valid = source == Source::Grammar || source == Source::LongGrammar;
        bool accepted = false;
        check(formula, valid, &accepted);
        if (QTest::currentTestFailed())
            return;
        acceptedCount += accepted ? 1 : 0;
    }
    // Random input is mostly refused; still, every source must reach the SQL side now and then.
    QVERIFY2(acceptedCount > 0, "no formula was accepted");
}

// Wide and deep formulas within the limits. SQLite refuses expressions deeper than 1000
// levels, which a long run of "or" is unless the translator keeps the tree shallow or folds it into a
// list, and SQL nested more deeply than its parser's small stack; the translator must keep within
// both or refuse.
void TestFormulaFuzz::extremes_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("accepted");

    // Long runs of conditions with a third of the values a formula may hold, two to a comparison:
    // Qt's SQLite driver names every parameter, and SQLite looks each name up in a list, so
    // preparing a statement takes a time that grows with the square of its parameters. A list
    // with all the values a formula may hold runs in tst_selectionformula.
    const int pairs = kMaxFormulaValues / 6;
    QTest::newRow("long or") << "''=''" + QStringLiteral("or''=''").repeated(pairs - 1) << true;
    QTest::newRow("long and of nots")
        << "''=''" + QStringLiteral(" and not''=''").repeated(pairs - 1) << true;
    QTest::newRow("long not of one column")
        << "not({Job.PONo}=''" + QStringLiteral(" or ''={Job.PONo}").repeated(2 * pairs - 1) + ")" << true;
    QTest::newRow("long join") << "{Job.PONo}=''" + QStringLiteral("+''").repeated(2 * pairs - 1) << true;
    QTest::newRow("long range of joins") << "{Job.PONo} in ''" + QStringLiteral("+''").repeated(pairs - 1) +
                                                " to ''" + QStringLiteral("+''").repeated(pairs - 1)
                                         << true;
    // Without values nothing but the length limits a formula.
    const QString noValues = QStringLiteral("{Job.PONo}={Job.PartNo}or");
    QTest::newRow("widest or without values")
        << noValues.repeated(kMaxFormulaLength / int(noValues.size())).chopped(2) << true;

    QString sameOperator = QStringLiteral("''=''");
    for (int level = 0; level < kMaxFormulaDepth; ++level)
        sameOperator =
            "(" + sameOperator + QStringLiteral("or''=''").repeated(pairs / kMaxFormulaDepth) + ")";
    QTest::newRow("deepest parentheses around runs of or") << sameOperator << true;

    // Groups of "and" and "or" inside one another, each holding a full run of the comparison with the
    // most parentheses, and the next group first (where a chain of operators is deepest) or last
    // (where the parser holds the most at once).
    const QString comparison = QStringLiteral("{Job.PONo}+'' like ''+''");
    const auto alternating = [&](int levels, bool nextFirst) {
        QString formula = comparison;
        for (int level = 0; level < levels; ++level) {
            const QString keyword = level % 2 ? QStringLiteral(" and ") : QStringLiteral(" or ");
            const QString run = (comparison + keyword).repeated(15);
            formula =
                "(" + (nextFirst ? formula + keyword + run.chopped(keyword.size()) : run + formula) + ")";
        }
        return formula;
    };
    // "not (a or b)" is "not a and not b": under a "not" each level alternates with the same keyword.
    const auto negated = [&](int levels) {
        QString formula = comparison;
        for (int level = 0; level < levels; ++level)
            formula = "not(" + comparison + " or " + formula + ")";
        return formula;
    };
    // The comparison nests two parentheses of its own: JETLIKE((... || ?), (? || ?)).
    QTest::newRow("alternating groups at the limit, next first")
        << alternating(kMaxConditionNesting - 2, true) << true;
    QTest::newRow("alternating groups at the limit, next last")
        << alternating(kMaxConditionNesting - 2, false) << true;
    QTest::newRow("alternating groups past the limit")
        << alternating(kMaxConditionNesting - 1, false) << false;
    QTest::newRow("alternation through not at the limit") << negated(kMaxConditionNesting - 2) << true;
    QTest::newRow("alternation through not past the limit") << negated(kMaxConditionNesting - 1) << false;
}

void TestFormulaFuzz::extremes() {
    QFETCH(QString, formula);
    QFETCH(bool, accepted);
    QVERIFY(formula.size() <= kMaxFormulaLength);
    bool wasAccepted = false;
    check(formula, accepted, &wasAccepted);
    QCOMPARE(wasAccepted, accepted);
}

// Folding comparisons into lists changes the SQL, never the rows: each formula selects the same jobs
// as the same formula whose comparisons cannot fold.
void TestFormulaFuzz::foldingKeepsRows() {
    FormulaMaker maker(20240601u);
    int folded = 0;
    for (int i = 0; i < 2000; ++i) {
        const auto [formula, apart] = maker.picks(0);
        QString clause, apartClause;
        const QList<qlonglong> rows = selectedJobs(formula, &clause);
        const QList<qlonglong> apartRows = selectedJobs(apart, &apartClause);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!apartClause.contains(QStringLiteral(" IN (")), qPrintable(apartClause));
        QVERIFY2(rows == apartRows, qPrintable(formula + " as " + clause));
        folded += clause.contains(QStringLiteral(" IN (")) ? 1 : 0;
    }
    // About a quarter of them hold a list.
    QVERIFY2(folded > 300, qPrintable(QString::number(folded)));
}

QList<qlonglong> TestFormulaFuzz::selectedJobs(const QString &formula, QString *clause) {
    const auto result = TranslateFormula(formula, allowedFields());
    if (const auto *error = std::get_if<FormulaError>(&result)) {
        QTest::qFail(qPrintable(error->message + " in: " + formula), __FILE__, __LINE__);
        return {};
    }
    const auto &condition = std::get<SqlCondition>(result);
    *clause = condition.clause;
    return columnNumbers(
        m_folder->exec(QStringLiteral("SELECT Job.JobNo FROM Job LEFT JOIN Customer ON "
                                      "Job.CustID = Customer.CustID WHERE %1 ORDER BY Job.JobNo")
                           .arg(condition.clause),
                       condition.values));
}

void TestFormulaFuzz::check(const QString &formula, bool valid, bool *accepted) {
    const QByteArray shown = formula.left(200).toUtf8();
    const auto result = TranslateFormula(formula, allowedFields());
    if (const auto *error = std::get_if<FormulaError>(&result)) {
        QVERIFY2(!valid, qPrintable(error->message + " in: " + shown));
        QVERIFY2(!error->message.isEmpty(), shown);
        QVERIFY2(error->position >= -1 && error->position <= formula.size(), shown);
        return;
    }
    *accepted = true;
    const auto &condition = std::get<SqlCondition>(result);
    const QString clause = condition.clause.left(200);
    const QString problem = unsafeSql(condition.clause, m_identifiers);
    QVERIFY2(problem.isEmpty(), qPrintable(problem + " in " + clause + " from: " + shown));
    QCOMPARE(condition.clause.count(u'?'), condition.values.size());

    // The translator does not know the fields' types. SQLite compares any two values; a server
    // refuses a comparison of a text field with a decimal or of a number field with a text that is
    // not a number, which the report then shows as a database error. Only those refusals are
    // answers too.
    const auto refusedForType = [](const QSqlError &error) {
        static const QStringList typeCodes = {QStringLiteral("42883"), QStringLiteral("42804"),
                                              QStringLiteral("22P02")};
        return TestProgramFolder::engine() == Engine::PostgreSQL &&
               typeCodes.contains(error.nativeErrorCode());
    };
    QSqlQuery query(m_folder->db());
    if (!query.prepare("SELECT count(*) FROM Job LEFT JOIN Customer ON Job.CustID = Customer.CustID WHERE " +
                       condition.clause)) {
        QVERIFY2(refusedForType(query.lastError()),
                 qPrintable(query.lastError().text() + " in " + clause + " from: " + shown));
        return;
    }
    for (const QVariant &value : condition.values)
        query.addBindValue(value);
    QVERIFY2((query.exec() && query.next()) || refusedForType(query.lastError()),
             qPrintable(query.lastError().text() + " in " + clause + " from: " + shown));
}

QTEST_GUILESS_MAIN(TestFormulaFuzz)
#include "tst_formulafuzz.moc"
