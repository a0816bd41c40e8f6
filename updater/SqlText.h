#pragma once

#include <QList>
#include <QString>

// Just enough of SQLite's statement syntax to read and edit the CREATE TABLE text
// that a database keeps for each table: the updater changes a column's declared
// type or a table's foreign keys by editing that text in place, so everything else
// the table declares (keys, defaults, checks, comments) survives a rebuild.

struct SqlToken {
    enum class Kind { Word, Quoted, String, Number, Symbol };
    Kind kind = Kind::Symbol;
    QString text; // as written
    qsizetype begin = 0;
    qsizetype end = 0; // one past the last character in the statement

    bool isKeyword(const char *keyword) const;
    bool isSymbol(char symbol) const;
    // An identifier without its quotes (and with doubled quotes undone).
    QString name() const;
};

// Splits a statement into tokens; comments and white space are dropped.
QList<SqlToken> TokenizeSql(const QString &sql);

// A name written so that SQLite reads it as that identifier, whatever it holds.
QString QuoteName(const QString &name);

// One foreign key of a table, whether written after a column or as a table constraint.
struct ForeignKeyText {
    QString name;               // the CONSTRAINT name, empty when it has none
    QString identity;           // what tells two unnamed relations of a table apart: columns and target
    QString clause;             // as a table constraint: [CONSTRAINT n] FOREIGN KEY (..) REFERENCES ..
    QString signature;          // the clause without its name, normalised, for comparing definitions
    qsizetype removeBegin = -1; // the text to take out of the statement to drop it
    qsizetype removeEnd = -1;
};

class TableText {
public:
    // False when the text is not a CREATE TABLE statement with a column list.
    bool parse(const QString &sql);

    const QString &sql() const { return m_sql; }

    bool hasColumn(const QString &column) const { return columnDefinition(column) >= 0; }
    // The declared type as written, words joined by one blank ("" when it has none).
    QString declaredType(const QString &column) const;
    // The COLLATE name of the column, empty when it has none.
    QString collation(const QString &column) const;
    QList<ForeignKeyText> foreignKeys() const;

    // The statement again, for a table of another name, with edits applied. Each
    // editing call returns false when the text does not have what it names.
    QString statementFor(const QString &tableName) const;
    bool setColumnType(const QString &column, const QString &type, const QString &collation);
    bool removeForeignKey(const ForeignKeyText &key);
    void addTableConstraint(const QString &clause);

private:
    struct Range {
        qsizetype first; // token indexes, inclusive
        qsizetype last;
    };
    struct Edit {
        qsizetype begin;
        qsizetype end;
        QString text;
    };

    qsizetype columnDefinition(const QString &column) const;
    qsizetype typeEnd(const Range &definition) const; // first token after the type words
    bool isTableConstraint(const Range &definition) const;
    qsizetype foreignKeyClauseEnd(qsizetype referencesToken, qsizetype last) const;
    QString joined(qsizetype first, qsizetype last, bool normalised) const;

    QString m_sql;
    QList<SqlToken> m_tokens;
    qsizetype m_nameToken = -1;
    qsizetype m_closeToken = -1;
    QList<Range> m_definitions;
    QList<Edit> m_edits;
};
