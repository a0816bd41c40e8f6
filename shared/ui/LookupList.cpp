#include "LookupList.h"

#include "CleanText.h"
#include "DatabaseError.h"
#include "Globals.h"
#include "SetupGuidance.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QHash>
#include <QItemSelectionModel>
#include <QListView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>

#include <cmath>

namespace {

bool integerKey(const QVariant &value, qint64 *out) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        bool ok = false;
        *out = value.toLongLong(&ok);
        return ok;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || number != std::trunc(number) || std::fabs(number) >= 9.0e18)
            return false;
        *out = qint64(number);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

LookupList::Source LookupList::source(const QString &name) {
    static const QHash<QString, Source> sources = {
        {QStringLiteral("Country"),
         {{QStringLiteral("Country")}, QStringLiteral("SELECT Code, Country FROM Country ORDER BY Country"),
          SetupGuidance::Countries}},
        {QStringLiteral("States"),
         {{QStringLiteral("States")},
          QStringLiteral("SELECT Code, Description FROM States ORDER BY Description"), SetupGuidance::States}},
        {QStringLiteral("StatesByCode"),
         {{QStringLiteral("States")}, QStringLiteral("SELECT Code, Description FROM States ORDER BY Code"),
          SetupGuidance::States}},
        // Ordered by key after the name, so two of one name always stand in the same order.
        {QStringLiteral("Customer"),
         {{QStringLiteral("Customer")},
          QStringLiteral("SELECT CustID, Company FROM Customer ORDER BY Company, CustID"), QString()}},
        {QStringLiteral("Vendor"),
         {{QStringLiteral("Vendor")},
          QStringLiteral("SELECT VendID, Company FROM Vendor ORDER BY Company, VendID"), QString()}},
        {QStringLiteral("Terms"),
         {{QStringLiteral("Terms")}, QStringLiteral("SELECT Description FROM Terms ORDER BY Description"),
          SetupGuidance::Terms}},
    };
    return sources.value(name);
}

LookupList::LookupList(QWidget *widget, const QStringList &tables, const QString &sql,
                       const QVariantList &values)
    : QObject(widget), m_tables(tables), m_sql(sql), m_values(values) {
    connect(&WindowRegistry::instance(), &WindowRegistry::lookupChanged, this, &LookupList::tableChanged);
}

LookupList::LookupList(QComboBox *box, const Source &source) : LookupList(box, source.tables, source.sql) {
    m_emptyGuidance = source.emptyGuidance;
}

LookupList::LookupList(QComboBox *box, const QStringList &tables, const QString &sql,
                       const QVariantList &values)
    : LookupList(static_cast<QWidget *>(box), tables, sql, values) {
    m_box = box;
    m_model = box->model();
    connect(box, &QComboBox::currentIndexChanged, this, &LookupList::userMoved);
    // The user's choice, the none entry too, replaces a stored code the list lacks.
    connect(box, &QComboBox::activated, this, [this] { m_unlistedCode.clear(); });
}

LookupList::LookupList(QListView *list, const QStringList &tables, const QString &sql,
                       const QVariantList &values)
    : LookupList(static_cast<QWidget *>(list), tables, sql, values) {
    m_list = list;
    // A QListWidget's own model takes rows; any other list gets a plain one.
    if (!qobject_cast<QListWidget *>(list))
        list->setModel(new QStandardItemModel(0, 1, list));
    m_model = list->model();
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &LookupList::userMoved);
}

void LookupList::setNoneEntry(bool shown, const QString &text) {
    if (shown == m_noneShown && text == m_noneText)
        return;
    QList<Entry> entries = m_entries;
    if (m_noneShown && !entries.isEmpty())
        entries.removeFirst();
    m_noneShown = shown;
    m_noneText = text;
    fill(entries);
}

void LookupList::setQuery(const QString &sql, const QVariantList &values) {
    m_sql = sql;
    m_values = values;
}

bool LookupList::reload() {
    const QSqlDatabase db = MainDatabase();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = query.prepare(m_sql);
    if (ok) {
        for (const QVariant &value : m_values)
            query.addBindValue(CleanValue(value));
        ok = query.exec();
    }
    if (!ok) {
        m_error = DatabaseErrorText(query.lastError(), db);
        return false;
    }
    m_error.clear();
    const QSqlRecord record = query.record();
    m_fields.clear();
    for (int f = 0; f < record.count(); ++f)
        m_fields.append(record.fieldName(f));
    QList<Entry> entries;
    while (query.next()) {
        Entry entry;
        for (int f = 0; f < record.count(); ++f)
            entry.values.append(query.value(f));
        entry.key = entry.values.value(0);
        entry.text = entry.values.value(record.count() > 1 ? 1 : 0).toString();
        entries.append(std::move(entry));
    }
    fill(entries);
    m_read = true;
    return true;
}

QString LookupList::emptyGuidance() const {
    const int entries = count() - (m_noneShown ? 1 : 0);
    return m_read && entries <= 0 ? m_emptyGuidance : QString();
}

void LookupList::fill(const QList<Entry> &entries) {
    const bool hadSelection = currentRow() >= 0;
    const QVariant key = currentKey();

    m_entries.clear();
    if (m_noneShown)
        m_entries.append(Entry{QVariant(), m_noneText, {}});
    m_entries.append(entries);

    {
        // The widget's own signals stay quiet: to the window the selection has not moved
        // unless its key has.
        m_reloading = true;
        QSignalBlocker blocker(m_box ? static_cast<QObject *>(m_box.data()) : m_list.data());
        m_model->removeRows(0, m_model->rowCount());
        m_model->insertRows(0, int(m_entries.size()));
        for (int row = 0; row < m_entries.size(); ++row) {
            const QModelIndex index = m_model->index(row, 0);
            m_model->setData(index, m_entries[row].text, Qt::DisplayRole);
            m_model->setData(index, m_entries[row].key, Qt::UserRole);
        }
        const int fallback = m_noneShown ? 0 : -1;
        int row = hadSelection ? rowOfKey(key) : fallback;
        if (row < 0)
            row = fallback;
        selectRow(row);
        m_reloading = false;
    }
    if (m_list)
        m_list->viewport()->update();
    userMoved();
}

int LookupList::count() const {
    return int(m_entries.size());
}

int LookupList::currentRow() const {
    int row = -1;
    if (m_box)
        row = m_box->currentIndex();
    else if (m_list && m_list->currentIndex().isValid())
        row = m_list->currentIndex().row();
    return row >= 0 && row < m_entries.size() ? row : -1;
}

void LookupList::selectRow(int row) {
    if (m_box) {
        m_box->setCurrentIndex(row);
    } else if (m_list) {
        if (row < 0) {
            m_list->selectionModel()->clear();
        } else {
            m_list->setCurrentIndex(m_model->index(row, 0));
            m_list->scrollTo(m_list->currentIndex());
        }
    }
}

QVariant LookupList::currentKey() const {
    const int row = currentRow();
    return row < 0 ? QVariant() : m_entries[row].key;
}

QString LookupList::currentText() const {
    const int row = currentRow();
    return row < 0 ? QString() : m_entries[row].text;
}

QVariant LookupList::currentValue(const QString &field) const {
    const int row = currentRow();
    if (row < 0)
        return QVariant();
    for (int f = 0; f < m_fields.size(); ++f)
        if (m_fields[f].compare(field, Qt::CaseInsensitive) == 0)
            return m_entries[row].values.value(f);
    return QVariant();
}

bool LookupList::setCurrentKey(const QVariant &key) {
    const int row = rowOfKey(key);
    {
        m_reloading = true;
        QSignalBlocker blocker(m_box ? static_cast<QObject *>(m_box.data()) : m_list.data());
        selectRow(row >= 0 ? row : (m_noneShown ? 0 : -1));
        m_reloading = false;
    }
    userMoved();
    return row >= 0;
}

bool LookupList::showStoredCode(const QString &code) {
    m_unlistedCode.clear();
    const bool listed = setCurrentKey(code.isEmpty() ? QVariant() : QVariant(code));
    if (!listed && !code.isEmpty())
        m_unlistedCode = code;
    return listed;
}

QString LookupList::storedCode() const {
    const QVariant key = currentKey();
    return key.isNull() ? m_unlistedCode : key.toString();
}

int LookupList::rowOfKey(const QVariant &key) const {
    for (int row = 0; row < m_entries.size(); ++row)
        if (sameKey(m_entries[row].key, key))
            return row;
    return -1;
}

bool LookupList::sameKey(const QVariant &a, const QVariant &b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    qint64 x = 0;
    qint64 y = 0;
    if (integerKey(a, &x) && integerKey(b, &y))
        return x == y;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

void LookupList::userMoved() {
    if (m_reloading)
        return;
    const QVariant key = currentKey();
    if (sameKey(key, m_lastKey))
        return;
    m_lastKey = key;
    emit currentKeyChanged(key);
}

void LookupList::tableChanged(const QString &table) {
    if (m_tables.contains(table, Qt::CaseInsensitive))
        reload();
}
