#include "SelectionFormula.h"

#include "Dialect.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Thrown inside the translator only; TranslateFormula turns it back into a FormulaError.
struct Failure {
    FormulaError error;
};

[[noreturn]] void fail(qsizetype position, const QString &message) {
    throw Failure{FormulaError{message, int(position)}};
}

enum class TokenKind { End, Field, Text, Number, Date, DateTime, Word, Symbol };

struct Token {
    TokenKind kind = TokenKind::End;
    qsizetype position = 0;
    qsizetype length = 0;
    // Field: the quoted SQL identifier; Text: the text itself; Number: its digits; Date and DateTime:
    // ISO text; Word: lower-cased; Symbol: the operator.
    QString text;

    qsizetype end() const { return position + length; }
};

bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_';
}

bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString quoteIdentifier(QStringView name) {
    return SqlName(name);
}

// "Table.Field" becomes "Table"."Field"; a name without a table is one identifier.
QString fieldSql(const QString &allowed) {
    const qsizetype dot = allowed.indexOf(u'.');
    if (dot < 0)
        return quoteIdentifier(allowed);
    return quoteIdentifier(QStringView(allowed).left(dot)) + u'.' +
           quoteIdentifier(QStringView(allowed).mid(dot + 1));
}

// m/d/yyyy, optionally followed by h:mm or h:mm:ss and AM or PM. Digits are ASCII only: the
// numbers are converted below, and other scripts' digits would not convert.
bool parseDateLiteral(QStringView text, QString *iso, bool *withTime) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})"
                       "(?:\\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?\\s*([AP]M)?)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text.toString());
    if (!match.hasMatch())
        return false;
    const QDate date(match.capturedView(3).toInt(), match.capturedView(1).toInt(),
                     match.capturedView(2).toInt());
    if (!date.isValid())
        return false;
    *withTime = match.hasCaptured(4);
    if (!*withTime) {
        *iso = date.toString(Qt::ISODate);
        return true;
    }
    int hour = match.capturedView(4).toInt();
    if (match.hasCaptured(7)) {
        if (hour < 1 || hour > 12)
            return false;
        const bool afternoon = match.capturedView(7).compare(u"PM", Qt::CaseInsensitive) == 0;
        hour = hour % 12 + (afternoon ? 12 : 0);
    }
    const QTime time(hour, match.capturedView(5).toInt(),
                     match.hasCaptured(6) ? match.capturedView(6).toInt() : 0);
    if (!time.isValid())
        return false;
    *iso = date.toString(Qt::ISODate) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
    return true;
}

QList<Token> tokenize(const QString &formula, const QStringList &allowedFields) {
    QList<Token> tokens;
    const qsizetype n = formula.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && formula[i].isSpace())
            ++i;
        if (i >= n)
            break;
        Token token;
        token.position = i;
        const QChar c = formula[i];
        if (c == u'{') {
            qsizetype close = i + 1;
            while (close < n && formula[close] != u'}' && formula[close] != u'{')
                ++close;
            if (close >= n || formula[close] != u'}')
                fail(i, QStringLiteral("The field reference that starts here has no closing }."));
            const QString name = formula.mid(i + 1, close - i - 1).trimmed();
            if (name.isEmpty())
                fail(i, QStringLiteral("{} names no field; write fields as {Table.Field}."));
            const auto found =
                std::find_if(allowedFields.begin(), allowedFields.end(),
                             [&](const QString &f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
            if (found == allowedFields.end())
                fail(i, QStringLiteral("The field {%1} is not available in this report.").arg(name));
            token.kind = TokenKind::Field;
            token.text = fieldSql(*found);
            i = close + 1;
        } else if (c == u'\'' || c == u'"') {
            token.kind = TokenKind::Text;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    fail(i, QStringLiteral("The text that starts here has no closing %1.").arg(c));
                if (formula[j] == c) {
                    if (j + 1 < n && formula[j + 1] == c) {
                        token.text += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                token.text += formula[j++];
            }
            i = j + 1;
        } else if (c == u'#') {
            const qsizetype close = formula.indexOf(u'#', i + 1);
            if (close < 0)
                fail(i, QStringLiteral("The date that starts here has no closing #."));
            bool withTime = false;
            if (!parseDateLiteral(QStringView(formula).mid(i + 1, close - i - 1), &token.text, &withTime))
                fail(i, QStringLiteral(
                            "%1 is not a valid date; write dates as #m/d/yyyy# or #m/d/yyyy hh:mm:ss#.")
                            .arg(formula.mid(i, close - i + 1)));
            token.kind = withTime ? TokenKind::DateTime : TokenKind::Date;
            i = close + 1;
        } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(formula[i + 1]))) {
            qsizetype j = i;
            while (j < n && isDigit(formula[j]))
                ++j;
            if (j < n && formula[j] == u'.' && j + 1 < n && isDigit(formula[j + 1])) {
                ++j;
                while (j < n && isDigit(formula[j]))
                    ++j;
            }
            if (j < n && (isWordPart(formula[j]) || formula[j] == u'.')) {
                while (j < n && (isWordPart(formula[j]) || formula[j] == u'.'))
                    ++j;
                fail(i, QStringLiteral("\"%1\" is not a number.").arg(formula.mid(i, j - i)));
            }
            token.kind = TokenKind::Number;
            token.text = formula.mid(i, j - i);
            i = j;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordPart(formula[j]))
                ++j;
            token.kind = TokenKind::Word;
            token.text = formula.mid(i, j - i).toLower();
            i = j;
        } else {
            static const QStringList twoCharacter = {QStringLiteral("<>"), QStringLiteral("<="),
                                                     QStringLiteral(">=")};
            const QString pair = formula.mid(i, 2);
            if (twoCharacter.contains(pair)) {
                token.text = pair;
            } else if (QStringView(u"=<>+-(),").contains(c)) {
                token.text = c;
            } else {
                fail(i, QStringLiteral("The character %1 cannot be used here.").arg(c));
            }
            token.kind = TokenKind::Symbol;
            i += token.text.size();
        }
        token.length = i - token.position;
        tokens.append(token);
    }
    Token end;
    end.position = n;
    tokens.append(end);
    return tokens;
}

// SQLite's parser gives up on SQL nested more deeply than its fixed stack allows (a few dozen levels
// of parentheses, fewer when each level also holds an operator), and on expressions deeper than 1000
// levels, which a long run of "or" becomes because it is parsed as a chain. So "not" is pushed down
// to the comparisons (De Morgan's laws hold for SQL's true/false/unknown as well), runs of one
// operator are merged, long runs are split into groups of a few, and what still nests more than
// kMaxConditionNesting parentheses is refused.
constexpr std::size_t kFlatRun = 16;

// A condition: a comparison, or all or any of several conditions.
struct Node {
    enum class Type { Comparison, All, Any };
    Type type = Type::Comparison;
    QString sql;     // Comparison: the condition ...
    QString negated; // ... and its opposite, true exactly where it is false
    QVariantList values;
    int nesting = 0; // parentheses inside sql
    // A comparison of one column (as it is read: "T"."F", date("T"."F"), ...) with one value by = or
    // <> may be folded into a list with others of the same column; subject is empty for the rest.
    QString subject;
    int subjectNesting = 0;
    bool equal = false; // = rather than <>; turns over with the comparison
    std::vector<Node> children;
    qsizetype begin = 0;
};

Node negate(Node node) {
    switch (node.type) {
    case Node::Type::Comparison:
        std::swap(node.sql, node.negated);
        node.equal = !node.equal;
        break;
    case Node::Type::All:
    case Node::Type::Any:
        node.type = node.type == Node::Type::All ? Node::Type::Any : Node::Type::All;
        for (Node &child : node.children)
            child = negate(std::move(child));
        break;
    }
    return node;
}

// SQL text with its values and how deeply it nests parentheses.
struct Sql {
    QString text;
    QVariantList values;
    int nesting = 0;
};

Sql group(std::vector<Sql> items, QStringView separator, qsizetype position) {
    if (items.size() == 1)
        return items.front();
    if (items.size() > kFlatRun) {
        std::vector<Sql> runs;
        for (std::size_t i = 0; i < items.size(); i += kFlatRun) {
            const auto last = std::min(items.size(), i + kFlatRun);
            runs.push_back(
                group(std::vector<Sql>(items.begin() + i, items.begin() + last), separator, position));
        }
        return group(std::move(runs), separator, position);
    }
    Sql result;
    QStringList texts;
    for (Sql &item : items) {
        texts.append(item.text);
        result.values += item.values;
        result.nesting = std::max(result.nesting, item.nesting + 1);
    }
    result.text = u'(' + texts.join(separator) + u')';
    if (result.nesting > kMaxConditionNesting)
        fail(position,
             QStringLiteral("The formula is nested too deeply for the database: its groups of \"and\" and "
                            "\"or\" go more than %1 levels deep.")
                 .arg(kMaxConditionNesting));
    return result;
}

bool foldable(const Node &node, bool equal) {
    return node.type == Node::Type::Comparison && !node.subject.isEmpty() && node.equal == equal;
}

// Under "or", the comparisons of one column by = with single values become one column IN (?, ...);
// under "and", those by <> become one column NOT IN (?, ...). SQL defines x IN (a, b) as x = a OR
// x = b, with the collation and affinity of x applied just as = applies them, and x NOT IN (a, b) as
// x <> a AND x <> b, so the rows selected stay the same, unknown values included: a NULL column is
// neither in the list nor outside it. As "or" and "and" do not care about order, each list stands
// where the first of its comparisons stood. A long run of "or" thus costs one list instead of a
// tree of groups, and one parameter for each value.
// The mark a value is bound by. A server takes a bound value as the type of the column it meets,
// so a decimal compared with a whole-number column would be rounded (or refused when out of its
// range); read as a double, it compares as SQLite compares it.
QString markFor(const QVariant &value) {
    return value.typeId() == QMetaType::Double ? QStringLiteral("CAST(? AS double precision)")
                                               : QStringLiteral("?");
}

// `whole`: the node is the whole condition, or a term of "and"s that are (see below).
Sql render(const Node &node, bool whole = false) {
    if (node.type == Node::Type::Comparison)
        return Sql{node.sql, node.values, node.nesting};
    const bool equal = node.type == Node::Type::Any;
    QHash<QString, int> members;
    for (const Node &child : node.children) {
        if (foldable(child, equal))
            ++members[child.subject];
    }
    std::vector<Sql> items;
    QHash<QString, std::size_t> lists; // subject -> its list among items
    for (const Node &child : node.children) {
        if (!foldable(child, equal) || members.value(child.subject) < 2) {
            items.push_back(render(child, whole && !equal));
            continue;
        }
        const auto found = lists.constFind(child.subject);
        if (found != lists.constEnd()) {
            items[*found].values += child.values;
            continue;
        }
        lists.insert(child.subject, items.size());
        // The subject stands before the parentheses of the list, not inside them.
        items.push_back(Sql{child.subject, child.values, std::max(child.subjectNesting, 1)});
    }
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        Sql &list = items[it.value()];
        QStringList marks;
        for (const QVariant &value : std::as_const(list.values))
            marks.append(markFor(value));
        const QString subject = list.text;
        list.text = QStringLiteral("%1 %2 (%3)")
                        .arg(subject, equal ? u"IN" : u"NOT IN", marks.join(QStringLiteral(", ")));
        // SQLite's planner does not count an IN list as ruling out the empty row a LEFT JOIN gives
        // its right table, as it counts a comparison: a report over orders and their lines chosen
        // by a list of the lines' keys would read every order of the shop and look its lines up,
        // rather than go to the listed lines by their index. Where the list alone decides (the
        // whole condition, or one of its terms joined by "and"), the column compared with itself
        // is added: true wherever the list can be, unknown where it is, so the rows stay the same.
        if (whole && equal && items.size() == 1 && !subject.contains(u'?'))
            list.text = QStringLiteral("(%1 AND %2 = %2)").arg(list.text, subject);
    }
    return group(std::move(items), node.type == Node::Type::All ? u" AND " : u" OR ", node.begin);
}

// What a parsed stretch of the formula is. Literal kinds are checked against each other so that
// comparisons such as 'a' = 1 are refused rather than left to SQLite's loose typing; a field's
// type is not known here, so a field goes with anything.
enum class Kind { Condition, Field, Text, Joined, Number, Boolean, Date, DateTime, DateOf };

struct Term {
    Kind kind = Kind::Condition;
    Sql sql;                      // a value
    std::vector<Sql> joinedTexts; // a value of kind Joined: what was joined, so that joins of joins stay flat
    Node node;                    // a condition
    qsizetype begin = 0;          // where it lies in the formula, for messages
    qsizetype end = 0;
};

bool isText(const Term &term) {
    return term.kind == Kind::Text || term.kind == Kind::Joined;
}

// Dates compared with a field decide how the field is read (see the header).
bool isDateOnly(const Term &term) {
    return term.kind == Kind::Date || term.kind == Kind::DateOf;
}

QString categoryName(Kind kind) {
    switch (kind) {
    case Kind::Text:
    case Kind::Joined:
        return QStringLiteral("a text");
    case Kind::Number:
        return QStringLiteral("a number");
    case Kind::Boolean:
        return QStringLiteral("true or false");
    case Kind::Date:
    case Kind::DateTime:
    case Kind::DateOf:
        return QStringLiteral("a date");
    case Kind::Field:
    case Kind::Condition:
        break;
    }
    return {};
}

QString oppositeComparison(QStringView op) {
    static const QList<std::pair<QString, QString>> opposites = {
        {QStringLiteral("="), QStringLiteral("<>")}, {QStringLiteral("<>"), QStringLiteral("=")},
        {QStringLiteral("<"), QStringLiteral(">=")}, {QStringLiteral(">="), QStringLiteral("<")},
        {QStringLiteral(">"), QStringLiteral("<=")}, {QStringLiteral("<="), QStringLiteral(">")}};
    for (const auto &[comparison, opposite] : opposites) {
        if (comparison == op)
            return opposite;
    }
    Q_UNREACHABLE();
}

class Parser {
public:
    Parser(const QString &formula, QList<Token> tokens) : m_formula(formula), m_tokens(std::move(tokens)) {}

    Sql parseFormula() {
        Term term = parseOr();
        const Token &next = peek();
        if (next.kind != TokenKind::End) {
            if (isSymbol(next, u")"))
                fail(next.position, QStringLiteral("This ) has no matching (."));
            fail(
                next.position,
                QStringLiteral("Unexpected %1; join conditions with \"and\" or \"or\".").arg(describe(next)));
        }
        return render(asCondition(std::move(term)).node, true);
    }

private:
    const Token &peek() const { return m_tokens[m_next]; }

    // The last token is End and is never passed.
    Token take() {
        const Token &token = m_tokens[m_next];
        if (m_next + 1 < m_tokens.size())
            ++m_next;
        return token;
    }

    const Token &previous() const { return m_tokens[m_next - 1]; }

    static bool isWord(const Token &token, QStringView word) {
        return token.kind == TokenKind::Word && token.text == word;
    }

    static bool isSymbol(const Token &token, QStringView symbol) {
        return token.kind == TokenKind::Symbol && token.text == symbol;
    }

    QString source(qsizetype begin, qsizetype end) const {
        QString text = m_formula.mid(begin, end - begin).simplified();
        if (text.size() > 40)
            text = text.left(37) + QStringLiteral("...");
        return text;
    }

    QString source(const Term &term) const { return source(term.begin, term.end); }

    QString describe(const Token &token) const {
        switch (token.kind) {
        case TokenKind::End:
            return QStringLiteral("the end of the formula");
        case TokenKind::Word:
        case TokenKind::Symbol:
        case TokenKind::Number:
            return u'"' + source(token.position, token.end()) + u'"';
        default:
            return source(token.position, token.end());
        }
    }

    void enter(qsizetype position) {
        if (++m_depth > kMaxFormulaDepth)
            fail(position,
                 QStringLiteral("The formula is nested too deeply: more than %1 levels of parentheses "
                                "or \"not\".")
                     .arg(kMaxFormulaDepth));
    }

    void leave() { --m_depth; }

    static Term comparison(const QString &sql, const QString &negated, const QVariantList &values,
                           int nesting, qsizetype begin, qsizetype end) {
        Term term;
        term.node.sql = sql;
        term.node.negated = negated;
        term.node.values = values;
        term.node.nesting = nesting;
        term.node.begin = begin;
        term.begin = begin;
        term.end = end;
        return term;
    }

    Term asCondition(Term term) const {
        if (term.kind == Kind::Boolean) {
            // A bare true or false selects everything or nothing.
            const bool selected = term.sql.values.first().toLongLong() != 0;
            const QString all = QStringLiteral("1 = 1"), none = QStringLiteral("1 = 0");
            return comparison(selected ? all : none, selected ? none : all, {}, 0, term.begin, term.end);
        }
        if (term.kind != Kind::Condition)
            fail(term.begin,
                 QStringLiteral("%1 is a value, not a condition; compare it with something using =, <>, "
                                "<, >, <=, >=, in or like.")
                     .arg(source(term)));
        return term;
    }

    void requireValue(const Term &term, QStringView operation) const {
        if (term.kind == Kind::Condition)
            fail(term.begin, QStringLiteral("%1 is a condition, not a value; it cannot be used with %2.")
                                 .arg(source(term), operation));
    }

    // All (type All) or any (type Any) of the conditions; nested runs of the same kind are merged.
    static Term combine(std::vector<Term> items, Node::Type type) {
        Term result;
        result.node.type = type;
        result.begin = result.node.begin = items.front().begin;
        result.end = items.back().end;
        for (Term &item : items) {
            if (item.node.type == type) {
                for (Node &child : item.node.children)
                    result.node.children.push_back(std::move(child));
            } else {
                result.node.children.push_back(std::move(item.node));
            }
        }
        return result;
    }

    Term parseRun(QStringView keyword, Node::Type type, Term (Parser::*next)()) {
        Term first = (this->*next)();
        if (!isWord(peek(), keyword))
            return first;
        std::vector<Term> items;
        items.push_back(asCondition(std::move(first)));
        while (isWord(peek(), keyword)) {
            take();
            items.push_back(asCondition((this->*next)()));
        }
        return combine(std::move(items), type);
    }

    Term parseOr() { return parseRun(u"or", Node::Type::Any, &Parser::parseAnd); }

    Term parseAnd() { return parseRun(u"and", Node::Type::All, &Parser::parseNot); }

    Term parseNot() {
        if (!isWord(peek(), u"not"))
            return parseComparison();
        const Token notToken = take();
        enter(notToken.position);
        Term term = asCondition(parseNot());
        leave();
        term.node = negate(std::move(term.node));
        term.begin = term.node.begin = notToken.position;
        return term;
    }

    Term parseComparison() {
        Term left = parseJoin();
        const Token next = peek();
        static const QStringList comparisons = {QStringLiteral("="),  QStringLiteral("<>"),
                                                QStringLiteral("<"),  QStringLiteral(">"),
                                                QStringLiteral("<="), QStringLiteral(">=")};
        if (next.kind == TokenKind::Symbol && comparisons.contains(next.text)) {
            take();
            return compare(left, next.text, parseJoin());
        }
        if (isWord(next, u"in")) {
            take();
            const Term low = parseJoin();
            if (!isWord(peek(), u"to"))
                fail(peek().position,
                     QStringLiteral("Expected \"to\" after \"in %1\", as in \"in 1 to 10\", but found %2.")
                         .arg(source(low), describe(peek())));
            take();
            const Term high = parseJoin();
            std::vector<Term> ends;
            ends.push_back(compare(left, u">=", low));
            ends.push_back(compare(left, u"<=", high));
            return combine(std::move(ends), Node::Type::All);
        }
        if (isWord(next, u"like")) {
            take();
            requireValue(left, u"like");
            const Term pattern = parseJoin();
            if (!isText(pattern) && pattern.kind != Kind::Field)
                fail(pattern.begin,
                     QStringLiteral(
                         "\"like\" needs a text pattern in quotes, such as 'AB*'; %1 is not a text.")
                         .arg(source(pattern)));
            const QString sql = QStringLiteral("JETLIKE(%1, %2)").arg(left.sql.text, pattern.sql.text);
            return comparison(sql, QStringLiteral("NOT ") + sql, left.sql.values + pattern.sql.values,
                              1 + std::max(left.sql.nesting, pattern.sql.nesting), left.begin, pattern.end);
        }
        return left;
    }

    // How a side of a comparison is written, given what it is compared with: a field read as a date
    // or as a date and time to match the other side, and a date compared with a date and time read
    // as midnight of that day.
    static Sql operand(const Term &side, const Term &other) {
        Sql sql = side.sql;
        const bool otherHasTime = other.kind == Kind::DateTime;
        if (side.kind == Kind::Field && (isDateOnly(other) || otherHasTime)) {
            sql.text = QStringLiteral("%1(%2)").arg(otherHasTime ? u"datetime" : u"date", sql.text);
            ++sql.nesting;
        } else if (side.kind == Kind::DateOf && otherHasTime) {
            sql.text = QStringLiteral("datetime(%1)").arg(sql.text);
            ++sql.nesting;
        } else if (side.kind == Kind::Date && otherHasTime) {
            sql.values = {sql.values.first().toString() + QStringLiteral(" 00:00:00")};
        }
        return sql;
    }

    Term compare(const Term &left, QStringView op, const Term &right) const {
        requireValue(left, op);
        requireValue(right, op);
        const QString leftCategory = categoryName(left.kind);
        const QString rightCategory = categoryName(right.kind);
        if (!leftCategory.isEmpty() && !rightCategory.isEmpty() && leftCategory != rightCategory)
            fail(right.begin, QStringLiteral("%1 is %2 and %3 is %4; they cannot be compared.")
                                  .arg(source(left), leftCategory, source(right), rightCategory));
        Sql leftSql = operand(left, right);
        Sql rightSql = operand(right, left);
        // A column brings its own case-less comparison; joined texts and literals have none, so
        // both sides are compared in lower case, as the columns compare (ASCII letters on SQLite,
        // where lower() folds only those, as NOCASE does; every letter on PostgreSQL, as citext).
        if (left.kind != Kind::Field && right.kind != Kind::Field && (isText(left) || isText(right))) {
            leftSql.text = QStringLiteral("lower(%1)").arg(leftSql.text);
            rightSql.text = QStringLiteral("lower(%1)").arg(rightSql.text);
        }
        const QString pattern = QStringLiteral("%1 %2 %3");
        Term term = comparison(pattern.arg(leftSql.text, op, rightSql.text),
                               pattern.arg(leftSql.text, oppositeComparison(op), rightSql.text),
                               leftSql.values + rightSql.values, std::max(leftSql.nesting, rightSql.nesting),
                               left.begin, right.end);
        // A column, as read, against one value: either way round, it may join a list (see render).
        if (op == u"=" || op == u"<>") {
            const bool leftColumn = isColumn(left) && isSingleValue(right);
            if (leftColumn || (isColumn(right) && isSingleValue(left))) {
                const Sql &subject = leftColumn ? leftSql : rightSql;
                term.node.subject = subject.text;
                term.node.subjectNesting = subject.nesting;
                term.node.equal = op == u"=";
            }
        }
        return term;
    }

    static bool isColumn(const Term &term) { return term.kind == Kind::Field || term.kind == Kind::DateOf; }

    static bool isSingleValue(const Term &term) {
        switch (term.kind) {
        case Kind::Text:
        case Kind::Number:
        case Kind::Boolean:
        case Kind::Date:
        case Kind::DateTime:
            return term.sql.values.size() == 1 && term.sql.text == markFor(term.sql.values.first());
        default:
            return false;
        }
    }

    Term parseJoin() {
        Term first = parsePrimary();
        if (!isSymbol(peek(), u"+"))
            return first;
        std::vector<Term> items;
        items.push_back(std::move(first));
        while (isSymbol(peek(), u"+")) {
            take();
            items.push_back(parsePrimary());
        }
        Term joined;
        for (const Term &item : items) {
            if (!isText(item) && item.kind != Kind::Field)
                fail(item.begin, QStringLiteral("+ joins texts, and %1 is not a text.").arg(source(item)));
            if (item.kind == Kind::Joined)
                joined.joinedTexts.insert(joined.joinedTexts.end(), item.joinedTexts.begin(),
                                          item.joinedTexts.end());
            else
                joined.joinedTexts.push_back(item.sql);
        }
        joined.kind = Kind::Joined;
        joined.begin = items.front().begin;
        joined.end = items.back().end;
        joined.sql = group(joined.joinedTexts, u" || ", joined.begin);
        return joined;
    }

    static Term value(Kind kind, const Sql &sql, qsizetype begin, qsizetype end) {
        Term term;
        term.kind = kind;
        term.sql = sql;
        term.begin = begin;
        term.end = end;
        return term;
    }

    static Term literal(Kind kind, const QVariant &value, const Token &token) {
        return Parser::value(kind, Sql{markFor(value), {value}, 0}, token.position, token.end());
    }

    static Term number(const Token &digits, qsizetype begin, bool negative) {
        bool ok = false;
        QVariant value;
        const QString text = negative ? u'-' + digits.text : digits.text;
        if (text.contains(u'.')) {
            const double d = text.toDouble(&ok);
            ok = ok && std::isfinite(d);
            value = d;
        } else {
            value = text.toLongLong(&ok);
        }
        if (!ok)
            fail(begin, QStringLiteral("The number %1 is too large.").arg(text));
        Term term = literal(Kind::Number, value, digits);
        term.begin = begin;
        return term;
    }

    [[noreturn]] void expectedValue(const Token &token) const {
        if (token.kind == TokenKind::End)
            fail(token.position,
                 QStringLiteral(
                     "The formula ends where a field, text, number, date or condition is expected."));
        fail(token.position,
             QStringLiteral("Expected a field, text, number, date or condition, but found %1.")
                 .arg(describe(token)));
    }

    void expectClose(const Token &open) {
        if (isSymbol(peek(), u")")) {
            take();
            return;
        }
        if (peek().kind == TokenKind::End)
            fail(open.position, QStringLiteral("This ( is not closed by a )."));
        fail(peek().position, QStringLiteral("Expected ) but found %1.").arg(describe(peek())));
    }

    Term parseDate(const Token &word) {
        const QString usage =
            QStringLiteral("\"date\" takes a year, month and day, as in date(2024, 3, 5), or one "
                           "field, as in date({Table.Field}).");
        if (!isSymbol(peek(), u"("))
            fail(word.position, usage);
        const Token open = take();
        if (peek().kind == TokenKind::Field) {
            const QString field = take().text;
            expectClose(open);
            return value(Kind::DateOf, Sql{QStringLiteral("date(%1)").arg(field), {}, 1}, word.position,
                         previous().end());
        }
        int numbers[3] = {};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                if (!isSymbol(peek(), u","))
                    fail(peek().position, usage);
                take();
            }
            const Token &number = peek();
            if (number.kind != TokenKind::Number || number.text.contains(u'.'))
                fail(number.position, usage);
            bool ok = false;
            numbers[i] = number.text.toInt(&ok);
            if (!ok)
                numbers[i] = 0; // refused below as an invalid date
            take();
        }
        expectClose(open);
        const QDate date(numbers[0], numbers[1], numbers[2]);
        if (!date.isValid() || date.year() < 1 || date.year() > 9999)
            fail(word.position,
                 QStringLiteral("%1 is not a valid date.").arg(source(word.position, previous().end())));
        return value(Kind::Date, Sql{QStringLiteral("?"), {date.toString(Qt::ISODate)}, 0}, word.position,
                     previous().end());
    }

    Term parsePrimary() {
        const Token token = take();
        switch (token.kind) {
        case TokenKind::Field:
            return value(Kind::Field, Sql{token.text, {}, 0}, token.position, token.end());
        case TokenKind::Text:
            return literal(Kind::Text, token.text, token);
        case TokenKind::Number:
            return number(token, token.position, false);
        case TokenKind::Date:
            return literal(Kind::Date, token.text, token);
        case TokenKind::DateTime:
            return literal(Kind::DateTime, token.text, token);
        case TokenKind::Symbol:
            if (token.text == u"-") {
                if (peek().kind != TokenKind::Number)
                    fail(token.position, QStringLiteral("A minus sign must be followed by a number."));
                return number(take(), token.position, true);
            }
            if (token.text == u"(") {
                enter(token.position);
                Term inner = parseOr();
                expectClose(token);
                leave();
                inner.begin = inner.node.begin = token.position;
                inner.end = previous().end();
                return inner;
            }
            expectedValue(token);
        case TokenKind::Word:
            if (token.text == u"true" || token.text == u"false")
                return literal(Kind::Boolean, qlonglong(token.text == u"true" ? 1 : 0), token);
            if (token.text == u"date")
                return parseDate(token);
            for (const QStringView keyword : {u"and", u"or", u"not", u"in", u"to", u"like"}) {
                if (token.text == keyword)
                    expectedValue(token);
            }
            if (isSymbol(peek(), u"("))
                fail(token.position, QStringLiteral("Unknown function %1.").arg(describe(token)));
            fail(token.position,
                 QStringLiteral("Unknown word %1; write fields in braces, as in {Table.Field}, and "
                                "texts in quotes.")
                     .arg(describe(token)));
        case TokenKind::End:
            break;
        }
        expectedValue(token);
    }

    const QString &m_formula;
    const QList<Token> m_tokens;
    qsizetype m_next = 0;
    int m_depth = 0;
};

} // namespace

std::variant<SqlCondition, FormulaError> TranslateFormula(const QString &formula,
                                                          const QStringList &allowedFields) {
    if (formula.size() > kMaxFormulaLength)
        return FormulaError{
            QStringLiteral("The formula is too long: it has %1 characters, and at most %2 are allowed.")
                .arg(formula.size())
                .arg(kMaxFormulaLength),
            kMaxFormulaLength};
    if (formula.trimmed().isEmpty())
        return SqlCondition{QStringLiteral("1 = 1"), {}};
    try {
        Parser parser(formula, tokenize(formula, allowedFields));
        Sql condition = parser.parseFormula();
        if (condition.values.size() > kMaxFormulaValues)
            return FormulaError{QStringLiteral("The formula has too many values for the database: it uses "
                                               "%1, and at most %2 are allowed.")
                                    .arg(condition.values.size())
                                    .arg(kMaxFormulaValues),
                                -1};
        return SqlCondition{condition.text, condition.values};
    } catch (const Failure &failure) {
        return failure.error;
    }
}
