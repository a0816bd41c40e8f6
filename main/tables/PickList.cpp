#include "PickList.h"

#include "DatabaseError.h"

#include <QSqlQuery>
#include <QVariant>

QString OperationEntryText(const QString &description, const QString &operType) {
    const bool contracted = operType.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    return description + (contracted ? QStringLiteral("  *oc") : QStringLiteral("     "));
}

void PickList::reset(const QList<PickEntry> &available, const QList<PickEntry> &selected) {
    m_available = available;
    m_selected = selected;
    m_availableCurrent = m_available.isEmpty() ? -1 : 0;
    m_selectedCurrent = m_selected.isEmpty() ? -1 : 0;
}

void PickList::setAvailableCurrent(int index) {
    m_availableCurrent = index >= 0 && index < m_available.size() ? index : -1;
}

void PickList::setSelectedCurrent(int index) {
    m_selectedCurrent = index >= 0 && index < m_selected.size() ? index : -1;
}

int PickList::nextCurrent(int removed, int count) {
    // The entry that now stands where the removed one stood, or the new last one.
    if (count == 0)
        return -1;
    return removed < count ? removed : count - 1;
}

bool PickList::add() {
    if (m_availableCurrent < 0)
        return false;
    PickEntry entry = m_available.takeAt(m_availableCurrent);
    entry.useNote = entry.hasNote;
    const int at = m_selectedCurrent < 0 ? 0 : m_selectedCurrent + 1;
    m_selected.insert(at, entry);
    m_selectedCurrent = at;
    m_availableCurrent = nextCurrent(m_availableCurrent, int(m_available.size()));
    return true;
}

bool PickList::remove() {
    if (m_selectedCurrent < 0)
        return false;
    PickEntry entry = m_selected.takeAt(m_selectedCurrent);
    entry.useNote = false;
    int at = int(m_available.size());
    if (m_return == Return::Sorted) {
        at = 0;
        while (at < m_available.size() &&
               m_available.at(at).text.compare(entry.text, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    m_available.insert(at, entry);
    // The highlighted available entry stays the same one; an empty list highlights the newcomer.
    if (m_availableCurrent < 0)
        m_availableCurrent = at;
    else if (at <= m_availableCurrent)
        ++m_availableCurrent;
    m_selectedCurrent = nextCurrent(m_selectedCurrent, int(m_selected.size()));
    return true;
}

bool PickList::moveUp() {
    if (m_selectedCurrent < 1)
        return false;
    m_selected.swapItemsAt(m_selectedCurrent, m_selectedCurrent - 1);
    --m_selectedCurrent;
    return true;
}

bool PickList::moveDown() {
    if (m_selectedCurrent < 0 || m_selectedCurrent + 1 >= m_selected.size())
        return false;
    m_selected.swapItemsAt(m_selectedCurrent, m_selectedCurrent + 1);
    ++m_selectedCurrent;
    return true;
}

bool PickList::setUseNote(bool use) {
    if (m_selectedCurrent < 0)
        return false;
    m_selected[m_selectedCurrent].useNote = use;
    return true;
}

namespace {
const QString kHasNote = QStringLiteral(
    "CASE WHEN EXISTS (SELECT 1 FROM OperNote WHERE OperNote.OperNo = Operation.OperNo) THEN 1 ELSE 0 END");

std::optional<QList<PickEntry>> readEntries(QSqlQuery &q, const QSqlDatabase &db, QString *error) {
    if (!q.exec()) {
        if (error)
            *error = DatabaseErrorText(q.lastError(), db);
        return std::nullopt;
    }
    QList<PickEntry> entries;
    while (q.next()) {
        PickEntry entry;
        entry.operNo = q.value(0).toLongLong();
        entry.text = OperationEntryText(q.value(1).toString(), q.value(2).toString());
        entry.hasNote = q.value(3).toInt() != 0;
        entries.append(entry);
    }
    return entries;
}
} // namespace

std::optional<QList<PickEntry>> OfferedOperations(const QSqlDatabase &db, qint64 exceptSetNo,
                                                  QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QString sql = QStringLiteral("SELECT OperNo, Description, OperType, %1 AS HasNote FROM Operation "
                                 "WHERE OperType IN ('I', 'C')")
                      .arg(kHasNote);
    if (exceptSetNo != 0)
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM DefaultSetOper "
                              "WHERE DefaultSetOper.SetNo = ? AND DefaultSetOper.OperNo = Operation.OperNo)");
    sql += QStringLiteral(" ORDER BY Description, OperNo");
    q.prepare(sql);
    if (exceptSetNo != 0)
        q.addBindValue(exceptSetNo);
    return readEntries(q, db, error);
}

std::optional<QList<PickEntry>> SetPickEntries(const QSqlDatabase &db, qint64 setNo, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT Operation.OperNo, Operation.Description, Operation.OperType, %1 AS HasNote "
                       "FROM DefaultSetOper INNER JOIN Operation ON DefaultSetOper.OperNo = Operation.OperNo "
                       "WHERE DefaultSetOper.SetNo = ? ORDER BY DefaultSetOper.SeqNo")
            .arg(kHasNote));
    q.addBindValue(setNo);
    return readEntries(q, db, error);
}
