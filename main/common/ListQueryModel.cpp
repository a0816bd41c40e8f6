#include "ListQueryModel.h"

#include "CleanText.h"
#include "Database.h"
#include "DatabaseError.h"
#include "DateText.h"
#include "Dialect.h"
#include "Globals.h"

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <limits>

namespace {

QString newConnectionName() {
    static QAtomicInteger<quint64> next;
    return QStringLiteral("tavex_list_%1").arg(++next);
}

// The settings every connection of the program has: on SQLite the pragmas and functions, on a
// server the bound on waiting for a lock (the connection's own options came with the copy).
bool prepareReadConnection(QSqlDatabase &db, QString *error) {
    if (EngineOf(db) == Engine::SQLite)
        return PrepareConnection(db, error);
    QSqlQuery settings(db);
    if (settings.exec(QStringLiteral("SET lock_timeout = %1").arg(kBusyTimeoutMs)))
        return true;
    *error = DatabaseErrorText(settings.lastError(), db);
    return false;
}

bool isNumber(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

ListQueryModel::ListQueryModel(QObject *parent) : QAbstractTableModel(parent) {}

ListQueryModel::~ListQueryModel() {
    closeCursor();
}

void ListQueryModel::setHeaders(const QStringList &headers) {
    m_headers = headers;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

bool ListQueryModel::setQuery(const FindQuery &query, Loading loading) {
    beginResetModel();
    closeCursor();
    m_rows.clear();
    m_query = query;
    m_ready.reset();
    m_loading = loading;
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    endResetModel();
    return run();
}

bool ListQueryModel::setStatement(const ReadyStatement &statement, Loading loading) {
    beginResetModel();
    closeCursor();
    m_rows.clear();
    m_query = FindQuery();
    m_ready = statement;
    m_loading = loading;
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    endResetModel();
    return run();
}

bool ReadyStatement::sorts() const {
    for (const QString &key : sortKeys) {
        if (!key.isEmpty())
            return true;
    }
    return false;
}

namespace {

// Empty values first going up, on either engine, then the value, then the row's key.
QString SortOrderSql(const QString &field, const QString &key, Qt::SortOrder order) {
    const QString direction = order == Qt::AscendingOrder ? QString() : QStringLiteral(" DESC");
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END%2, %1%2, %3%2").arg(field, direction, key);
}

} // namespace

void ListQueryModel::setRows(const QList<GivenRow> &rows, int shownColumns) {
    beginResetModel();
    closeCursor();
    m_rows.clear();
    m_query = FindQuery();
    // A statement that lists nothing of its own and sorts by no column.
    m_ready = ReadyStatement{QString(), {}, shownColumns};
    m_loading = Loading::AtOnce;
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    m_error.clear();
    m_rows.reserve(rows.size());
    for (const GivenRow &row : rows)
        m_rows.push_back(Row{row.key, row.cells});
    endResetModel();
    emit loadFinished(int(m_rows.size()));
}

bool ListQueryModel::sortsBy(int column) const {
    if (column < 0 || column >= columnCount())
        return false;
    return !m_ready || !m_ready->sortKey(column).isEmpty();
}

bool ListQueryModel::run() {
    m_error.clear();
    if (m_ready) {
        QString sql = m_ready->sql;
        // The key is the statement's first column, whatever it is named.
        if (const QString key = m_ready->sortKey(m_sortColumn); !key.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + SortOrderSql(key, QStringLiteral("1"), m_sortOrder);
        else if (!m_ready->orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + m_ready->orderBy;
        if (!open(sql, m_ready->values))
            return false;
        if (m_loading == Loading::AtOnce)
            fetchAll();
        else
            read(kSliceRows, -1);
        return m_error.isEmpty();
    }
    FindQuery unordered = m_query;
    unordered.orderBy.clear();
    std::optional<CriteriaSql> sql = FindSql(unordered, &m_error);
    if (!sql)
        return false;
    // Every name was checked by FindSql; the order is put together from them alone.
    const QString table = SqlName(m_query.table);
    QStringList order;
    if (m_sortColumn >= 0 && m_sortColumn < m_query.shown.size()) {
        // The engines put empty values at different ends; here they come first going up.
        order << SortOrderSql(table + u'.' + SqlName(m_query.shown[m_sortColumn]),
                              table + u'.' + SqlName(m_query.keyField), m_sortOrder);
    } else {
        for (const QString &field : std::as_const(m_query.orderBy))
            order << table + u'.' + SqlName(field);
    }
    if (!order.isEmpty())
        sql->clause += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    if (!open(sql->clause, sql->values))
        return false;
    if (m_loading == Loading::AtOnce)
        fetchAll();
    else
        read(kSliceRows, -1);
    return m_error.isEmpty();
}

bool ListQueryModel::open(const QString &sql, const QVariantList &values) {
    // Every copy of a read connection's handle is gone before it closes (closeCursor), so it is
    // only ever held here and by the cursor.
    QSqlDatabase db = MainDatabase();
    if (m_loading == Loading::InSlices) {
        m_connection = newConnectionName();
        db = QSqlDatabase::cloneDatabase(MainDatabase(), m_connection);
        if (!db.open() || !prepareReadConnection(db, &m_error)) {
            if (m_error.isEmpty())
                m_error = DatabaseErrorText(db.lastError(), MainDatabase());
            db = QSqlDatabase();
            closeCursor();
            return false;
        }
    }
    m_cursor = std::make_unique<QSqlQuery>(db);
    db = QSqlDatabase();
    m_cursor->setForwardOnly(true);
    bool ok = m_cursor->prepare(sql);
    for (const QVariant &value : values)
        m_cursor->addBindValue(CleanValue(value));
    if (!ok || !m_cursor->exec()) {
        m_error = DatabaseErrorText(m_cursor->lastError(), MainDatabase());
        closeCursor();
        return false;
    }
    return true;
}

int ListQueryModel::read(int maxRows, int milliseconds) {
    if (!m_cursor || maxRows <= 0)
        return 0;
    QElapsedTimer clock;
    clock.start();
    std::vector<Row> slice;
    bool finished = false;
    const int columns = columnCount();
    while (int(slice.size()) < maxRows) {
        if (!m_cursor->next()) {
            finished = true;
            break;
        }
        Row row;
        row.key = m_cursor->value(0);
        row.cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.cells << m_cursor->value(c + 1);
        slice.push_back(std::move(row));
        // The clock is read now and then: reading it costs about as much as a row.
        if (milliseconds >= 0 && slice.size() % 32 == 0 && clock.elapsed() >= milliseconds)
            break;
    }
    QString failure;
    if (finished && m_cursor->lastError().isValid())
        failure = DatabaseErrorText(m_cursor->lastError(), MainDatabase());
    if (!slice.empty()) {
        const int first = int(m_rows.size());
        beginInsertRows({}, first, first + int(slice.size()) - 1);
        m_rows.insert(m_rows.end(), std::make_move_iterator(slice.begin()), std::make_move_iterator(slice.end()));
        endInsertRows();
    }
    if (finished) {
        closeCursor();
        if (!failure.isEmpty()) {
            m_error = failure;
            emit loadFailed(failure);
        } else {
            emit loadFinished(int(m_rows.size()));
        }
    }
    return int(slice.size());
}

void ListQueryModel::closeCursor() {
    m_cursor.reset();
    if (!m_connection.isEmpty()) {
        CloseDatabase(m_connection);
        m_connection.clear();
    }
}

int ListQueryModel::fetchFor(int milliseconds) {
    return read(std::numeric_limits<int>::max(), std::max(0, milliseconds));
}

void ListQueryModel::fetchAll() {
    while (m_cursor)
        read(std::numeric_limits<int>::max(), -1);
}

QVariant ListQueryModel::key(int row) const {
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].key : QVariant();
}

qint64 ListQueryModel::rowKey(int row) const {
    return key(row).toLongLong();
}

int ListQueryModel::rowOfKey(const QVariant &key) const {
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].key == key)
            return int(row);
    return -1;
}

QVariant ListQueryModel::value(int row, int column) const {
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= m_rows[size_t(row)].cells.size())
        return {};
    return m_rows[size_t(row)].cells[column];
}

int ListQueryModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListQueryModel::columnCount(const QModelIndex &parent) const {
    if (parent.isValid())
        return 0;
    return m_ready ? m_ready->shownColumns : int(m_query.shown.size());
}

QVariant ListQueryModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    const QVariant cell = value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A stored day reads in the user's format, as everywhere else.
        return IsStoredDate(cell) ? QVariant(StoredDateText(cell)) : cell;
    case Qt::EditRole:
        return cell;
    case Qt::TextAlignmentRole:
        return isNumber(cell) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant ListQueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole)
        return QVariant::fromValue(Qt::AscendingOrder);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section >= 0 && section < m_headers.size() && !m_headers[section].isEmpty())
        return m_headers[section];
    if (section >= 0 && section < m_query.shown.size())
        return m_query.shown[section];
    return {};
}

Qt::ItemFlags ListQueryModel::flags(const QModelIndex &index) const {
    // Read-only: selectable, never editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool ListQueryModel::canFetchMore(const QModelIndex &parent) const {
    return !parent.isValid() && m_cursor;
}

void ListQueryModel::fetchMore(const QModelIndex &parent) {
    if (!parent.isValid())
        read(kSliceRows, -1);
}

void ListQueryModel::sort(int column, Qt::SortOrder order) {
    if (column >= columnCount() || (m_ready && column >= 0 && m_ready->sortKey(column).isEmpty()))
        return;
    beginResetModel();
    closeCursor();
    m_rows.clear();
    m_sortColumn = column < 0 ? -1 : column;
    m_sortOrder = order;
    endResetModel();
    if (!run())
        emit loadFailed(m_error);
}
