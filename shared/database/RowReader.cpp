#include "RowReader.h"

#include "CleanText.h"
#include "DatabaseError.h"
#include "SqliteHandle.h"
#include "Statements.h"

#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

RowReader::RowReader(const QSqlDatabase &db) : m_db(db) {}

RowReader::~RowReader() {
    finish();
}

void RowReader::finish() {
    if (m_statement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_onRow = false;
    m_firstWaiting = false;
}

bool RowReader::run(const QString &sql, const QVariantList &values, QString *error) {
    finish();
    m_query.reset();
    m_names.clear();
    m_error.clear();
    m_handle = SqliteHandle(m_db);
    if (!m_handle) {
        // A server, or a connection that is not open: the driver tells which.
        m_query.emplace(m_db);
        if (!RunStatement(*m_query, m_db, sql, values, error)) {
            m_query.reset();
            return false;
        }
        const QSqlRecord record = m_query->record();
        for (int f = 0; f < record.count(); ++f)
            m_names.append(record.fieldName(f));
        return true;
    }
    const QByteArray text = sql.toUtf8();
    const char *rest = nullptr;
    const int prepared = sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_statement, &rest);
    if (prepared != SQLITE_OK) {
        SetError(error, SqliteErrorText(m_db, m_handle, prepared));
        finish();
        return false;
    }
    // One statement at a time, as the driver runs them: what follows the first is never dropped unseen.
    if (!m_statement || (rest && !QByteArrayView(rest).trimmed().isEmpty())) {
        SetError(error, m_statement ? QStringLiteral("Only one statement can be run at a time.")
                                    : QStringLiteral("There is no statement to run."));
        finish();
        return false;
    }
    int index = 0;
    for (const QVariant &value : values) {
        if (const int bound = BindSqliteValue(m_statement, ++index, CleanValue(value)); bound != SQLITE_OK) {
            SetError(error, SqliteErrorText(m_db, m_handle, bound));
            finish();
            return false;
        }
    }
    const int stepped = sqlite3_step(m_statement);
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
        SetError(error, SqliteErrorText(m_db, m_handle, stepped));
        finish();
        return false;
    }
    const int count = sqlite3_column_count(m_statement);
    for (int f = 0; f < count; ++f)
        m_names.append(QString::fromUtf8(sqlite3_column_name(m_statement, f)).remove(QLatin1Char('"')));
    if (stepped == SQLITE_DONE)
        finish();
    else
        m_firstWaiting = true;
    return true;
}

bool RowReader::next() {
    if (m_query) {
        if (m_query->next())
            return true;
        if (m_query->lastError().isValid() && m_error.isEmpty())
            m_error = DatabaseErrorText(m_query->lastError(), m_db);
        return false;
    }
    if (!m_statement)
        return false;
    if (m_firstWaiting) {
        m_firstWaiting = false;
        m_onRow = true;
        return true;
    }
    const int stepped = sqlite3_step(m_statement);
    if (stepped == SQLITE_ROW) {
        m_onRow = true;
        return true;
    }
    if (stepped != SQLITE_DONE)
        m_error = SqliteErrorText(m_db, m_handle, stepped);
    // Let go at once: a statement left open keeps its read of the file.
    finish();
    return false;
}

QVariant RowReader::value(int field) const {
    if (m_query)
        return m_query->isValid() ? m_query->value(field) : QVariant();
    if (!m_onRow || field < 0 || field >= m_names.size())
        return QVariant();
    return SqliteColumnValue(m_statement, field, QVariant());
}
