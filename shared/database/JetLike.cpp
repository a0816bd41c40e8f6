#include "JetLike.h"
#include "SqliteHandle.h"

#include <QChar>
#include <QList>
#include <QSqlDatabase>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

// Text as code points in composed form, so "é" typed as e + combining accent equals the single letter.
std::vector<char32_t> codePoints(QStringView text) {
    const QList<uint> ucs4 = text.toString().normalized(QString::NormalizationForm_C).toUcs4();
    return std::vector<char32_t>(ucs4.cbegin(), ucs4.cend());
}

char32_t fold(char32_t c) {
    return QChar::toCaseFolded(c);
}

// One entry of a bracket list; a single character is a range of one, stored folded. Range ends are kept
// as typed, since folding can reorder them ([A-a] would become [a-a]).
struct ListItem {
    char32_t low;
    char32_t high;
};

struct Token {
    enum class Kind : quint8 { Star, AnyOne, Digit, Literal, List };
    Kind kind = Kind::Literal;
    bool negated = false;
    char32_t ch = 0; // a literal, folded
    quint32 itemBegin = 0;
    quint32 itemEnd = 0;
};

class CompiledPattern {
public:
    explicit CompiledPattern(QStringView pattern);
    bool matches(QStringView value) const;

private:
    void addList(const std::vector<char32_t> &p, size_t begin, size_t end);
    bool inList(const Token &token, char32_t folded) const;
    bool matchesOne(const Token &token, char32_t folded) const;

    std::vector<Token> m_tokens;
    std::vector<ListItem> m_items;
};

CompiledPattern::CompiledPattern(QStringView pattern) {
    const std::vector<char32_t> p = codePoints(pattern);
    const size_t n = p.size();
    size_t i = 0;
    // No ']' stands at or after this position, so a '[' from there on is an ordinary character;
    // without it every unclosed '[' would search the rest of the pattern again.
    size_t noCloser = n;
    while (i < n) {
        const char32_t c = p[i];
        Token token;
        if (c == U'*') {
            // Runs of stars mean the same as one and would only add backtracking points.
            if (m_tokens.empty() || m_tokens.back().kind != Token::Kind::Star) {
                token.kind = Token::Kind::Star;
                m_tokens.push_back(token);
            }
            ++i;
            continue;
        }
        if (c == U'?' || c == U'#') {
            token.kind = c == U'?' ? Token::Kind::AnyOne : Token::Kind::Digit;
            m_tokens.push_back(token);
            ++i;
            continue;
        }
        if (c == U'[' && i < noCloser) {
            size_t close = i + 1;
            while (close < n && p[close] != U']')
                ++close;
            if (close < n) {
                addList(p, i + 1, close);
                i = close + 1;
                continue;
            }
            // Without a closing bracket the '[' is an ordinary character.
            noCloser = i;
        }
        token.kind = Token::Kind::Literal;
        token.ch = fold(c);
        m_tokens.push_back(token);
        ++i;
    }
}

void CompiledPattern::addList(const std::vector<char32_t> &p, size_t begin, size_t end) {
    if (begin == end)
        return; // "[]" consumes nothing
    Token token;
    token.kind = Token::Kind::List;
    token.negated = p[begin] == U'!';
    const size_t first = token.negated ? begin + 1 : begin;
    token.itemBegin = quint32(m_items.size());
    for (size_t k = first; k < end;) {
        const char32_t c = p[k];
        // A '-' opening the list is itself, as is one closing it (no upper end follows).
        if ((c != U'-' || k != first) && k + 2 < end && p[k + 1] == U'-') {
            m_items.push_back({c, p[k + 2]});
            k += 3;
        } else {
            m_items.push_back({fold(c), fold(c)});
            ++k;
        }
    }
    token.itemEnd = quint32(m_items.size());
    m_tokens.push_back(token);
}

bool CompiledPattern::inList(const Token &token, char32_t folded) const {
    // The value character is folded; trying its upper and lower forms as well lets [A-Z] and [a-z] both
    // accept either case, like the singles (which are stored folded).
    const char32_t forms[] = {folded, QChar::toUpper(folded), QChar::toLower(folded)};
    for (quint32 k = token.itemBegin; k < token.itemEnd; ++k) {
        const ListItem &item = m_items[k];
        for (const char32_t form : forms) {
            if (form >= item.low && form <= item.high)
                return true;
        }
    }
    return false;
}

bool CompiledPattern::matchesOne(const Token &token, char32_t folded) const {
    switch (token.kind) {
    case Token::Kind::AnyOne:
        return true;
    case Token::Kind::Digit:
        return folded >= U'0' && folded <= U'9';
    case Token::Kind::Literal:
        return folded == token.ch;
    case Token::Kind::List:
        return inList(token, folded) != token.negated;
    case Token::Kind::Star:
        break;
    }
    return false;
}

bool CompiledPattern::matches(QStringView value) const {
    std::vector<char32_t> v = codePoints(value);
    for (char32_t &c : v)
        c = fold(c);

    // Every token but the star consumes exactly one character, so on a mismatch it is enough to let the
    // most recent star swallow one more character and retry from there: an earlier star could only
    // produce placements the later one already covers. That bounds the work by |value| x |pattern|.
    constexpr size_t none = size_t(-1);
    const size_t tokenCount = m_tokens.size();
    size_t vi = 0;
    size_t ti = 0;
    size_t starToken = none;
    size_t starValue = 0;
    while (vi < v.size()) {
        if (ti < tokenCount && m_tokens[ti].kind == Token::Kind::Star) {
            starToken = ti++;
            starValue = vi;
            continue;
        }
        if (ti < tokenCount && matchesOne(m_tokens[ti], v[vi])) {
            ++ti;
            ++vi;
            continue;
        }
        if (starToken == none)
            return false;
        ti = starToken + 1;
        vi = ++starValue;
    }
    while (ti < tokenCount && m_tokens[ti].kind == Token::Kind::Star)
        ++ti;
    return ti == tokenCount;
}

QString sqliteText(sqlite3_value *value, bool *outOfMemory) {
    // sqlite3_value_text gives numbers their SQL text form; the byte count must be taken after it.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    if (!text) {
        *outOfMemory = true;
        return {};
    }
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

void destroyPattern(void *pattern) {
    delete static_cast<CompiledPattern *>(pattern);
}

void jetLikeFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // No C++ exception may unwind into SQLite's C frames.
    try {
        bool outOfMemory = false;
        const QString value = sqliteText(argv[0], &outOfMemory);
        if (outOfMemory) {
            sqlite3_result_error_nomem(context);
            return;
        }
        // A statement usually compares many rows against one pattern; SQLite keeps the compiled form
        // with the statement for as long as that argument stays the same.
        if (const auto *cached = static_cast<const CompiledPattern *>(sqlite3_get_auxdata(context, 1))) {
            sqlite3_result_int(context, cached->matches(value) ? 1 : 0);
            return;
        }
        const QString patternText = sqliteText(argv[1], &outOfMemory);
        if (outOfMemory) {
            sqlite3_result_error_nomem(context);
            return;
        }
        auto compiled = std::make_unique<CompiledPattern>(patternText);
        sqlite3_result_int(context, compiled->matches(value) ? 1 : 0);
        // SQLite may destroy the object before this call returns, so it is handed over last.
        sqlite3_set_auxdata(context, 1, compiled.release(), destroyPattern);
    } catch (...) {
        sqlite3_result_error_nomem(context);
    }
}

} // namespace

bool JetLikeMatch(QStringView value, QStringView pattern) {
    return CompiledPattern(pattern).matches(value);
}

bool RegisterJetLike(QSqlDatabase &db, QString *error) {
    return RegisterSqliteFunction(db, "JETLIKE", 2, jetLikeFunction, error);
}
