#include "ReportQuery.h"

#include <QSet>

namespace {

enum class Reading { SQLite, PostgreSQL };

struct Lexed {
    QString problem;    // empty when the text could be read
    qsizetype end = -1; // where the first ';' stands, -1 without one
    QString first;      // the first token, a word in lower case
    QStringList words;  // words outside quotes, in lower case
    QStringList names;  // those and the quoted names, in lower case
};

bool isWordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordPart(QChar c) {
    // Both engines take '$' inside a name (not at its start).
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The position just after a quoted text that starts at `from` (on its opening quote), or -1
// when it is not closed. A doubled closing quote stands for itself; with backslashes, a
// backslash takes the next character as it is.
qsizetype pastQuoted(const QString &text, qsizetype from, QChar close, bool backslashes) {
    const qsizetype n = text.size();
    for (qsizetype i = from + 1; i < n; ++i) {
        const QChar c = text.at(i);
        if (backslashes && c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c != close)
            continue;
        if (i + 1 < n && text.at(i + 1) == close && close != QLatin1Char(']')) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

Lexed lex(const QString &text, Reading reading) {
    Lexed out;
    const bool server = reading == Reading::PostgreSQL;
    const qsizetype n = text.size();
    bool ended = false;
    const auto token = [&](const QString &what) {
        if (out.first.isEmpty())
            out.first = what;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype eol = text.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? n : eol + 1;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0) {
                out.problem = QStringLiteral("a /* comment is not closed");
                return out;
            }
            // PostgreSQL would read a second "/*" as a comment inside the comment and go on past
            // the first "*/"; SQLite would not.
            const qsizetype inner = text.indexOf(QLatin1String("/*"), i + 2);
            if (inner >= 0 && inner < close) {
                out.problem = QStringLiteral("a /* comment opens inside another one");
                return out;
            }
            i = close + 2;
            continue;
        }
        // Past the first statement only blanks and comments may follow.
        if (ended) {
            out.problem = QStringLiteral("it holds more than one statement: only blanks and comments may "
                                         "follow the first ';'");
            return out;
        }
        if (c == QLatin1Char(';')) {
            ended = true;
            out.end = i;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            const qsizetype past = pastQuoted(text, i, c, false);
            if (past < 0) {
                out.problem = QStringLiteral("a quoted text is not closed");
                return out;
            }
            token(QStringLiteral("'"));
            i = past;
            continue;
        }
        if (c == QLatin1Char('"') || (!server && (c == QLatin1Char('[') || c == QLatin1Char('`')))) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype past = pastQuoted(text, i, close, false);
            if (past < 0) {
                out.problem = QStringLiteral("a quoted name is not closed");
                return out;
            }
            const QString name = text.mid(i + 1, past - i - 2).replace(QString(2, close), QString(close));
            token(QStringLiteral("\""));
            out.names.append(name.toLower());
            i = past;
            continue;
        }
        if (server && c == QLatin1Char('$')) {
            // $1 is a parameter; $$ and $tag$ open a dollar quote that ends at the same tag.
            qsizetype j = i + 1;
            if (j < n && isWordStart(text.at(j)))
                while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('_')))
                    ++j;
            if (j < n && text.at(j) == QLatin1Char('$')) {
                const QString tag = text.mid(i, j - i + 1);
                const qsizetype close = text.indexOf(tag, j + 1);
                if (close < 0) {
                    out.problem = QStringLiteral("a %1 quote is not closed").arg(tag);
                    return out;
                }
                token(QStringLiteral("'"));
                i = close + tag.size();
                continue;
            }
            ++i;
            continue;
        }
        if (!server && (c == QLatin1Char('$') || c == QLatin1Char('@') || c == QLatin1Char(':') ||
                        c == QLatin1Char('#'))) {
            // SQLite's named parameters: $name, @name, :name, #name, also "$a::b" and "$name(...)"
            // where anything but blanks may stand inside the parentheses.
            qsizetype j = i + 1;
            int letters = 0;
            while (j < n) {
                const QChar d = text.at(j);
                if (isWordPart(d) || d.unicode() >= 0x80) {
                    ++letters;
                    ++j;
                } else if (d == QLatin1Char('(') && letters > 0) {
                    ++j;
                    while (j < n && !text.at(j).isSpace() && text.at(j) != QLatin1Char(')'))
                        ++j;
                    if (j >= n || text.at(j) != QLatin1Char(')')) {
                        out.problem = QStringLiteral("a parameter %1 is not closed").arg(text.mid(i, j - i));
                        return out;
                    }
                    ++j;
                    break;
                } else if (d == QLatin1Char(':') && j + 1 < n && text.at(j + 1) == QLatin1Char(':')) {
                    j += 2;
                } else {
                    break;
                }
            }
            token(QString(c));
            i = letters > 0 ? j : i + 1;
            continue;
        }
        if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordPart(text.at(j)))
                ++j;
            const QString word = text.mid(i, j - i).toLower();
            // E'...' on the server is a string in which a backslash escapes the next character.
            if (server && word == QLatin1String("e") && j < n && text.at(j) == QLatin1Char('\'')) {
                const qsizetype past = pastQuoted(text, j, QLatin1Char('\''), true);
                if (past < 0) {
                    out.problem = QStringLiteral("a quoted text is not closed");
                    return out;
                }
                token(QStringLiteral("'"));
                i = past;
                continue;
            }
            token(word);
            out.words.append(word);
            out.names.append(word);
            i = j;
            continue;
        }
        if (c.isDigit()) {
            // a number, with its decimals and exponent: never a name
            qsizetype j = i + 1;
            while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('.')))
                ++j;
            token(QStringLiteral("0"));
            i = j;
            continue;
        }
        token(QString(c));
        ++i;
    }
    return out;
}

} // namespace

std::variant<ReportQuery, QString> CheckReportQuery(const QString &query) {
    const Lexed sqlite = lex(query, Reading::SQLite);
    if (!sqlite.problem.isEmpty())
        return sqlite.problem;
    const Lexed server = lex(query, Reading::PostgreSQL);
    if (!server.problem.isEmpty())
        return server.problem;
    // Read alike, both readings end the statement at the same ';'.
    if (sqlite.end != server.end)
        return QStringLiteral("its quotes read differently on the two database engines");
    if (sqlite.first.isEmpty())
        return QStringLiteral("the query is empty");
    if ((sqlite.first != QLatin1String("select") && sqlite.first != QLatin1String("with")) ||
        sqlite.first != server.first)
        return QStringLiteral("the query must be one SELECT (or WITH ... SELECT)");
    static const QSet<QString> writing{QStringLiteral("insert"), QStringLiteral("update"),
                                       QStringLiteral("delete"), QStringLiteral("merge"),
                                       QStringLiteral("into")};
    for (const QStringList *words : {&sqlite.words, &server.words})
        for (const QString &name : *words)
            if (writing.contains(name))
                return QStringLiteral("the query names %1, but a report may only read").arg(name.toUpper());
    ReportQuery checked;
    checked.statement = sqlite.end < 0 ? query : query.left(sqlite.end);
    checked.names = sqlite.names;
    for (const QString &name : server.names)
        if (!checked.names.contains(name))
            checked.names.append(name);
    return checked;
}
