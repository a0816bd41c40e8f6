#include "SqlText.h"

#include <algorithm>

namespace {

bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_' || c.unicode() > 127;
}

bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 127;
}

// Index of the parenthesis that closes the one at `open`, or -1.
qsizetype matchingClose(const QList<SqlToken> &tokens, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol('('))
            ++depth;
        else if (tokens[i].isSymbol(')') && --depth == 0)
            return i;
    }
    return -1;
}

// Tokens written back with one blank between them (none around parentheses and
// before commas); names lower-cased and unquoted when normalising, so that two
// spellings of the same definition compare equal.
QString joinTokens(const QList<SqlToken> &tokens, qsizetype first, qsizetype last, bool normalised) {
    QString out;
    for (qsizetype i = first; i <= last && i < tokens.size(); ++i) {
        const SqlToken &t = tokens[i];
        const bool tight = t.isSymbol(')') || t.isSymbol(',') || t.isSymbol('(') ||
                           (i > first && tokens[i - 1].isSymbol('('));
        if (i > first && !tight)
            out += u' ';
        const bool isName = t.kind == SqlToken::Kind::Word || t.kind == SqlToken::Kind::Quoted;
        out += normalised && isName ? t.name().toLower() : t.text;
    }
    return out;
}

QString normalisedText(const QString &sql) {
    const QList<SqlToken> tokens = TokenizeSql(sql);
    return joinTokens(tokens, 0, tokens.size() - 1, true);
}

// Words that end a column's type and begin one of its constraints.
bool startsColumnConstraint(const SqlToken &t) {
    for (const char *k : {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT", "COLLATE",
                          "REFERENCES", "GENERATED", "AS"})
        if (t.isKeyword(k))
            return true;
    return false;
}

} // namespace

bool SqlToken::isKeyword(const char *keyword) const {
    return kind == Kind::Word && text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool SqlToken::isSymbol(char symbol) const {
    return kind == Kind::Symbol && text.size() == 1 && text[0] == QLatin1Char(symbol);
}

QString SqlToken::name() const {
    if (kind == Kind::Quoted || kind == Kind::String) {
        const QChar open = text.front();
        QString inner = text.mid(1, text.size() - 2);
        if (open != u'[')
            inner.replace(QString(2, open), QString(open));
        return inner;
    }
    return text;
}

QList<SqlToken> TokenizeSql(const QString &sql) {
    QList<SqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto add = [&](SqlToken::Kind kind, qsizetype begin, qsizetype end) {
        tokens.append(SqlToken{kind, sql.mid(begin, end - begin), begin, end});
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    // A doubled quote stands for itself (not inside brackets).
                    if (c != u'[' && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = std::min(j + 1, n);
            add(c == u'\'' ? SqlToken::Kind::String : SqlToken::Kind::Quoted, i, end);
            i = end;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            qsizetype j = i + 1;
            while (j < n &&
                   (sql[j].isLetterOrNumber() || sql[j] == u'.' ||
                    ((sql[j] == u'+' || sql[j] == u'-') && (sql[j - 1] == u'e' || sql[j - 1] == u'E'))))
                ++j;
            add(SqlToken::Kind::Number, i, j);
            i = j;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordPart(sql[j]))
                ++j;
            add(SqlToken::Kind::Word, i, j);
            i = j;
        } else {
            add(SqlToken::Kind::Symbol, i, i + 1);
            ++i;
        }
    }
    return tokens;
}

QString QuoteName(const QString &name) {
    QString inner = name;
    inner.replace(u'"', QLatin1String("\"\""));
    return u'"' + inner + u'"';
}

bool TableText::parse(const QString &sql) {
    m_sql = sql;
    m_tokens = TokenizeSql(sql);
    m_definitions.clear();
    m_edits.clear();
    m_nameToken = m_closeToken = -1;
    if (m_tokens.size() < 4 || !m_tokens[0].isKeyword("CREATE"))
        return false;
    qsizetype open = -1;
    for (qsizetype i = 1; i < m_tokens.size(); ++i) {
        if (m_tokens[i].isSymbol('(')) {
            open = i;
            break;
        }
        if (m_tokens[i].isKeyword("AS")) // CREATE TABLE .. AS SELECT has no column list
            return false;
    }
    if (open < 3 || !(m_tokens[1].isKeyword("TABLE") || m_tokens[2].isKeyword("TABLE")))
        return false;
    m_nameToken = open - 1;
    m_closeToken = matchingClose(m_tokens, open);
    if (m_closeToken < 0)
        return false;
    qsizetype first = open + 1;
    int depth = 0;
    for (qsizetype i = open + 1; i <= m_closeToken; ++i) {
        const SqlToken &t = m_tokens[i];
        if (t.isSymbol('('))
            ++depth;
        else if (t.isSymbol(')') && depth > 0)
            --depth;
        else if ((t.isSymbol(',') && depth == 0) || i == m_closeToken) {
            if (i > first)
                m_definitions.append({first, i - 1});
            first = i + 1;
        }
    }
    return !m_definitions.isEmpty();
}

bool TableText::isTableConstraint(const Range &d) const {
    qsizetype i = d.first;
    if (m_tokens[i].isKeyword("CONSTRAINT"))
        i += 2;
    if (i >= d.last)
        return i > d.first; // "CONSTRAINT name" and nothing else is no column either
    const SqlToken &next = m_tokens[i + 1];
    return (m_tokens[i].isKeyword("PRIMARY") && next.isKeyword("KEY")) ||
           (m_tokens[i].isKeyword("FOREIGN") && next.isKeyword("KEY")) ||
           ((m_tokens[i].isKeyword("UNIQUE") || m_tokens[i].isKeyword("CHECK")) && next.isSymbol('('));
}

qsizetype TableText::columnDefinition(const QString &column) const {
    for (qsizetype d = 0; d < m_definitions.size(); ++d) {
        const Range &r = m_definitions[d];
        if (!isTableConstraint(r) && m_tokens[r.first].name().compare(column, Qt::CaseInsensitive) == 0)
            return d;
    }
    return -1;
}

qsizetype TableText::typeEnd(const Range &d) const {
    qsizetype i = d.first + 1;
    while (i <= d.last) {
        const SqlToken &t = m_tokens[i];
        if ((t.kind == SqlToken::Kind::Word && !startsColumnConstraint(t)) ||
            t.kind == SqlToken::Kind::Quoted) {
            ++i;
        } else if (t.isSymbol('(') && i > d.first + 1) {
            const qsizetype close = matchingClose(m_tokens, i);
            if (close < 0 || close > d.last)
                break;
            i = close + 1;
        } else {
            break;
        }
    }
    return i;
}

QString TableText::joined(qsizetype first, qsizetype last, bool normalised) const {
    return joinTokens(m_tokens, first, last, normalised);
}

QString TableText::declaredType(const QString &column) const {
    const qsizetype d = columnDefinition(column);
    if (d < 0)
        return QString();
    const Range &r = m_definitions[d];
    return joined(r.first + 1, typeEnd(r) - 1, false);
}

QString TableText::collation(const QString &column) const {
    const qsizetype d = columnDefinition(column);
    if (d < 0)
        return QString();
    const Range &r = m_definitions[d];
    int depth = 0;
    for (qsizetype i = typeEnd(r); i < r.last; ++i) {
        if (m_tokens[i].isSymbol('('))
            ++depth;
        else if (m_tokens[i].isSymbol(')'))
            --depth;
        else if (depth == 0 && m_tokens[i].isKeyword("COLLATE"))
            return m_tokens[i + 1].name();
    }
    return QString();
}

bool TableText::setColumnType(const QString &column, const QString &type, const QString &collation) {
    const qsizetype d = columnDefinition(column);
    if (d < 0)
        return false;
    const Range &r = m_definitions[d];
    const qsizetype end = typeEnd(r);
    QString declaration = type;
    if (!collation.isEmpty())
        declaration += QStringLiteral(" COLLATE ") + collation;
    if (end > r.first + 1)
        m_edits.append({m_tokens[r.first + 1].begin, m_tokens[end - 1].end, declaration});
    else
        m_edits.append({m_tokens[r.first].end, m_tokens[r.first].end, u' ' + declaration});
    // The old collation goes: the new declaration says which one the column has.
    int depth = 0;
    for (qsizetype i = end; i < r.last; ++i) {
        if (m_tokens[i].isSymbol('('))
            ++depth;
        else if (m_tokens[i].isSymbol(')'))
            --depth;
        else if (depth == 0 && m_tokens[i].isKeyword("COLLATE"))
            m_edits.append({m_tokens[i].begin, m_tokens[i + 1].end, QString()});
    }
    return true;
}

qsizetype TableText::foreignKeyClauseEnd(qsizetype references, qsizetype last) const {
    qsizetype i = references + 2; // past the referenced table
    if (i <= last && m_tokens[i].isSymbol('(')) {
        const qsizetype close = matchingClose(m_tokens, i);
        i = close < 0 ? last + 1 : close + 1;
    }
    auto is = [&](qsizetype at, const char *keyword) {
        return at <= last && m_tokens[at].isKeyword(keyword);
    };
    while (i <= last) {
        if (is(i, "ON")) {
            i += 2; // ON DELETE / ON UPDATE
            i += is(i, "SET") || is(i, "NO") ? 2 : 1;
        } else if (is(i, "MATCH")) {
            i += 2;
        } else if (is(i, "DEFERRABLE") || (is(i, "NOT") && is(i + 1, "DEFERRABLE"))) {
            i += is(i, "NOT") ? 2 : 1;
            if (is(i, "INITIALLY"))
                i += 2;
        } else {
            break;
        }
    }
    return std::min(i, last + 1) - 1;
}

QList<ForeignKeyText> TableText::foreignKeys() const {
    QList<ForeignKeyText> keys;
    auto finish = [&](ForeignKeyText key, const QString &columns, const QString &target,
                      const QString &body) {
        key.identity = columns.toLower() + QStringLiteral("->") + target.toLower();
        key.signature = normalisedText(body);
        key.clause =
            key.name.isEmpty() ? body : QStringLiteral("CONSTRAINT %1 %2").arg(QuoteName(key.name), body);
        keys.append(key);
    };
    auto slice = [&](qsizetype first, qsizetype last) {
        return m_sql.mid(m_tokens[first].begin, m_tokens[last].end - m_tokens[first].begin);
    };
    for (qsizetype d = 0; d < m_definitions.size(); ++d) {
        const Range &r = m_definitions[d];
        if (isTableConstraint(r)) {
            qsizetype i = r.first;
            ForeignKeyText key;
            if (m_tokens[i].isKeyword("CONSTRAINT")) {
                key.name = m_tokens[i + 1].name();
                i += 2;
            }
            if (!m_tokens[i].isKeyword("FOREIGN"))
                continue;
            QStringList columns;
            qsizetype j = i + 3; // FOREIGN KEY (
            for (; j <= r.last && !m_tokens[j].isSymbol(')'); ++j)
                if (!m_tokens[j].isSymbol(','))
                    columns << m_tokens[j].name();
            const QString target = j + 2 <= r.last ? m_tokens[j + 2].name() : QString(); // ) REFERENCES t
            // The definition goes with the comma that separates it from its neighbour.
            if (d > 0) {
                key.removeBegin = m_tokens[m_definitions[d - 1].last].end;
                key.removeEnd = m_tokens[r.last].end;
            } else {
                key.removeBegin = m_tokens[r.first].begin;
                key.removeEnd =
                    m_definitions.size() > 1 ? m_tokens[m_definitions[1].first].begin : m_tokens[r.last].end;
            }
            finish(key, columns.join(u','), target, slice(i, r.last));
            continue;
        }
        int depth = 0;
        for (qsizetype i = typeEnd(r); i <= r.last; ++i) {
            if (m_tokens[i].isSymbol('('))
                ++depth;
            else if (m_tokens[i].isSymbol(')'))
                --depth;
            if (depth != 0 || !m_tokens[i].isKeyword("REFERENCES") || i + 1 > r.last)
                continue;
            ForeignKeyText key;
            qsizetype begin = i;
            if (i - 2 >= r.first && m_tokens[i - 2].isKeyword("CONSTRAINT")) {
                key.name = m_tokens[i - 1].name();
                begin = i - 2;
            }
            const qsizetype end = foreignKeyClauseEnd(i, r.last);
            key.removeBegin = m_tokens[begin].begin;
            key.removeEnd = m_tokens[end].end;
            const QString column = m_tokens[r.first].name();
            finish(key, column, m_tokens[i + 1].name(),
                   QStringLiteral("FOREIGN KEY (%1) %2").arg(QuoteName(column), slice(i, end)));
            i = end;
        }
    }
    return keys;
}

bool TableText::removeForeignKey(const ForeignKeyText &key) {
    if (key.removeBegin < 0 || key.removeEnd > m_sql.size() || key.removeBegin >= key.removeEnd)
        return false;
    m_edits.append({key.removeBegin, key.removeEnd, QString()});
    return true;
}

void TableText::addTableConstraint(const QString &clause) {
    const qsizetype at = m_tokens[m_definitions.last().last].end;
    m_edits.append({at, at, QStringLiteral(",\n    ") + clause});
}

QString TableText::statementFor(const QString &tableName) const {
    QList<Edit> edits = m_edits;
    if (m_nameToken >= 0)
        edits.append({m_tokens[m_nameToken].begin, m_tokens[m_nameToken].end, QuoteName(tableName)});
    // From the end backwards, so the positions of the edits still to come stay valid.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit &a, const Edit &b) { return a.begin > b.begin; });
    QString out = m_sql;
    for (const Edit &e : edits)
        out.replace(e.begin, e.end - e.begin, e.text);
    return out;
}
