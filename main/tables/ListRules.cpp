#include "ListRules.h"

#include "CleanText.h"
#include "DatabaseError.h"
#include "Dialect.h"
#include "Globals.h"
#include "LookupChanges.h"
#include "Money.h"
#include "Transaction.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kAlreadyExists = QStringLiteral(" already exists!");
// The most a unit price may be.
constexpr qint64 kMostPrice = 9999999;

QString columnList(const QStringList &columns) {
    QStringList names;
    for (const QString &column : columns)
        names << SqlName(column);
    return names.join(QStringLiteral(", "));
}

QStringList fieldColumns(const ListMember &member) {
    QStringList columns;
    for (const ListField &field : member.fields)
        columns << field.column;
    return columns;
}

bool isBlank(const ListField &field, const QString &text) {
    return field.blankTrimmed ? text.trimmed().isEmpty() : text.isEmpty();
}
} // namespace

ListRules::ListRules(ListKind kind) : ListRules(kind, MainDatabase()) {}

ListRules::ListRules(ListKind kind, QSqlDatabase db) : m_member(Member(kind)), m_db(std::move(db)) {}

ListOutcome ListRules::fail(const QString &error) const {
    ListOutcome outcome;
    outcome.status = ListOutcome::Failed;
    outcome.message = error;
    return outcome;
}

bool ListRules::isBuiltInLineItem(const QString &text) {
    return Member(ListKind::LineItemType).protectedCodes.contains(text, Qt::CaseSensitive);
}

std::optional<QList<ListRow>> ListRules::rows(QString *error) const {
    QStringList columns{m_member.key};
    for (const ListColumn &column : m_member.columns)
        columns << column.field;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                        .arg(columnList(columns), SqlName(m_member.table), SqlName(m_member.orderBy)))) {
        if (error)
            *error = DatabaseErrorText(query.lastError(), m_db);
        return std::nullopt;
    }
    QList<ListRow> rows;
    while (query.next()) {
        ListRow row;
        row.key = query.value(0).toLongLong();
        for (int i = 0; i < m_member.columns.size(); ++i)
            row.values << query.value(i + 1);
        rows << row;
    }
    return rows;
}

ListOutcome ListRules::LoadEntry(qint64 key, QVariantList *values) const {
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(columnList(fieldColumns(m_member)), SqlName(m_member.table), SqlName(m_member.key)));
    query.addBindValue(key);
    if (!query.exec())
        return fail(DatabaseErrorText(query.lastError(), m_db));
    if (!query.next()) {
        ListOutcome outcome;
        outcome.status = ListOutcome::NotFound;
        outcome.message = QString::number(key) + m_member.notFound;
        outcome.key = key;
        return outcome;
    }
    if (values) {
        values->clear();
        for (int i = 0; i < m_member.fields.size(); ++i)
            values->append(query.value(i));
    }
    ListOutcome outcome;
    outcome.key = key;
    return outcome;
}

ListOutcome ListRules::CheckEntry(const QStringList &entry, bool edit, qint64 key) const {
    auto refuse = [this](const QString &message, const QString &focus, const QString &title = QString()) {
        ListOutcome outcome;
        outcome.status = ListOutcome::Refused;
        outcome.message = message;
        outcome.focus = focus;
        outcome.title = title;
        return outcome;
    };
    const QList<ListField> &fields = m_member.fields;
    auto textOf = [&entry](int i) { return i < entry.size() ? entry.at(i) : QString(); };

    for (int i = 0; i < fields.size(); ++i) {
        const ListField &field = fields.at(i);
        if ((!field.blankMessage.isEmpty() || m_member.silentBlank) && isBlank(field, textOf(i)))
            return refuse(m_member.silentBlank ? QString() : field.blankMessage, field.control);
    }
    // The dialog's boxes hold these limits already; a text that came another way is refused
    // whole rather than stored cut.
    for (int i = 0; i < fields.size(); ++i) {
        const ListField &field = fields.at(i);
        if (field.kind != FieldKind::Text && field.kind != FieldKind::Units)
            continue;
        QString label = field.label;
        if (label.endsWith(QLatin1Char(':')))
            label.chop(1);
        if (const QString tooLong = TextLengthError(label, textOf(i), field.maxLength); !tooLong.isEmpty())
            return refuse(tooLong, field.control);
    }
    for (int i = 0; i < fields.size(); ++i) {
        const ListField &field = fields.at(i);
        if (field.kind != FieldKind::Price)
            continue;
        const QString text = textOf(i).trimmed();
        const std::optional<Money> price =
            text.isEmpty() ? std::optional<Money>(Money()) : Money::parse(text, QLocale(), CurrencySymbol, 4);
        if (!price || *price < Money() || *price > Money::fromUnits(kMostPrice * Money::UnitsPerWhole))
            return refuse(field.label.chopped(2) + QStringLiteral(" must be an amount from 0 to 9,999,999!"),
                          field.control);
    }
    for (int i = 0; i < fields.size(); ++i) {
        const ListField &field = fields.at(i);
        if (!field.unique)
            continue;
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                          .arg(SqlName(m_member.table), SqlName(field.column));
        QVariantList values{textOf(i)};
        if (edit) {
            sql += QStringLiteral(" AND %1 <> ?").arg(SqlName(m_member.key));
            values << key;
        }
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(CleanValue(value));
        if (!query.exec() || !query.next())
            return fail(DatabaseErrorText(query.lastError(), m_db));
        if (query.value(0).toLongLong() > 0)
            return refuse(m_member.duplicateMessage.isEmpty() ? textOf(i) + kAlreadyExists
                                                              : m_member.duplicateMessage,
                          m_member.duplicateFocus, m_member.duplicateTitle);
    }
    return {};
}

ListOutcome ListRules::SaveEntry(const QStringList &entry, bool edit, qint64 key) const {
    QVariantList values;
    for (int i = 0; i < m_member.fields.size(); ++i) {
        const ListField &field = m_member.fields.at(i);
        const QString text = i < entry.size() ? entry.at(i) : QString();
        switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::Units:
            values << text;
            break;
        case FieldKind::Price: {
            const QString trimmed = text.trimmed();
            const Money price = trimmed.isEmpty()
                                    ? Money()
                                    : Money::parse(trimmed, QLocale(), CurrencySymbol, 4).value_or(Money());
            values << price.toSql();
            break;
        }
        case FieldKind::Days:
            values << text.trimmed().toLongLong();
            break;
        }
    }

    Transaction transaction(m_db);
    if (!transaction.isActive())
        return fail(transaction.error());
    ListOutcome checked = CheckEntry(entry, edit, key);
    if (!checked.ok())
        return checked;

    const QStringList columns = fieldColumns(m_member);
    ListOutcome outcome;
    if (edit) {
        QStringList sets;
        for (const QString &column : columns)
            sets << SqlName(column) + QStringLiteral(" = ?");
        QSqlQuery query(m_db);
        query.prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                .arg(SqlName(m_member.table), sets.join(QStringLiteral(", ")), SqlName(m_member.key)));
        for (const QVariant &value : values)
            query.addBindValue(CleanValue(value));
        query.addBindValue(key);
        if (!query.exec())
            return fail(DatabaseErrorText(query.lastError(), m_db));
        if (query.numRowsAffected() == 0) {
            outcome.status = ListOutcome::NotFound;
            outcome.message = QString::number(key) + m_member.notFound;
            return outcome;
        }
        outcome.key = key;
    } else {
        QStringList insertColumns = columns;
        for (const QString &column : m_member.insertZero) {
            insertColumns << column;
            values << 0;
        }
        QStringList marks;
        for (qsizetype i = 0; i < insertColumns.size(); ++i)
            marks << QStringLiteral("?");
        QString error;
        const std::optional<qint64> newKey = InsertReturningKey(
            m_db,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(SqlName(m_member.table), columnList(insertColumns), marks.join(QStringLiteral(", "))),
            m_member.key, values, &error);
        if (!newKey)
            return fail(error);
        outcome.key = *newKey;
    }
    if (!transaction.commit())
        return fail(transaction.error());
    if (m_member.kind == ListKind::Terms)
        RefreshTermLookups();
    else if (!m_member.lookup.isEmpty())
        RefreshAddressLookups(m_member.lookup);
    return outcome;
}

QString ListRules::editRefusal(const QString &shownText) const {
    return m_member.protectedCodes.contains(shownText, Qt::CaseSensitive) ? m_member.editProtectedMessage
                                                                          : QString();
}

QString ListRules::deleteRefusal(const QString &shownText) const {
    return m_member.protectedCodes.contains(shownText, Qt::CaseSensitive) ? m_member.deleteProtectedMessage
                                                                          : QString();
}

std::optional<QString> ListRules::inUseTable(qint64 key, QString *error) const {
    if (m_member.inUseTables.isEmpty())
        return QString();
    QVariant value = key;
    if (m_member.inUseByName) {
        // Other tables hold the row's name, as it is stored now.
        QVariantList stored;
        const ListOutcome loaded = LoadEntry(key, &stored);
        if (loaded.status == ListOutcome::NotFound)
            return QString();
        if (!loaded.ok()) {
            if (error)
                *error = loaded.message;
            return std::nullopt;
        }
        value = stored.value(0).toString();
    }
    for (const QString &table : m_member.inUseTables) {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                          .arg(SqlName(table), SqlName(m_member.inUseColumn)));
        query.addBindValue(CleanValue(value));
        if (!query.exec()) {
            if (error)
                *error = DatabaseErrorText(query.lastError(), m_db);
            return std::nullopt;
        }
        if (query.next())
            return table;
    }
    return QString();
}

std::optional<QString> ListRules::InUseTable(qint64 key, QString *error) const {
    return inUseTable(key, error);
}

bool ListRules::IsItemInUse(qint64 key) const {
    const std::optional<QString> table = inUseTable(key, nullptr);
    // A failed test counts as in use: nothing is deleted on a guess.
    return !table || !table->isEmpty();
}

ListOutcome ListRules::DeleteEntry(qint64 key) const {
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return fail(transaction.error());
    QString error;
    const std::optional<QString> usedBy = inUseTable(key, &error);
    if (!usedBy)
        return fail(error);
    if (!usedBy->isEmpty()) {
        ListOutcome outcome;
        outcome.status = ListOutcome::Refused;
        outcome.message = m_member.inUseMessage;
        outcome.title = QStringLiteral("Delete");
        outcome.key = key;
        return outcome;
    }
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(SqlName(m_member.table), SqlName(m_member.key)));
    query.addBindValue(key);
    if (!query.exec())
        return fail(DatabaseErrorText(query.lastError(), m_db));
    if (!transaction.commit())
        return fail(transaction.error());
    if (m_member.kind == ListKind::Terms)
        RefreshTermLookups();
    else if (!m_member.lookup.isEmpty())
        RefreshAddressLookups(m_member.lookup);
    ListOutcome outcome;
    outcome.key = key;
    return outcome;
}

void RefreshAddressLookups(const QString &table) {
    LookupChanges::instance().announce(table);
}

void RefreshTermLookups() {
    LookupChanges::instance().announce(QStringLiteral("Terms"));
}
