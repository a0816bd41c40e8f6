#include "AssemblyTree.h"

#include "Globals.h"
#include "Statements.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

AssemblyKind AssemblyKindOf(const QString &kind) {
    return kind == QLatin1String("Job") ? AssemblyKind::Job : AssemblyKind::Estimate;
}

const AssemblyNames &AssemblyNamesOf(AssemblyKind kind) {
    static const AssemblyNames job{
        QStringLiteral("Job"),  QStringLiteral("jobno"),     QStringLiteral("assemblyjobno"),
        QStringLiteral("pono"), QStringLiteral("PO Number"), QStringLiteral("PO No. "),
        QStringLiteral("Job"),  QStringLiteral("frmJob"),    9070};
    static const AssemblyNames estimate{
        QStringLiteral("Estimate"), QStringLiteral("estno"),       QStringLiteral("assemblyestno"),
        QStringLiteral("rfqno"),    QStringLiteral("RFQ Number"),  QStringLiteral("RFQ No. "),
        QStringLiteral("Estimate"), QStringLiteral("frmEstimate"), 8080};
    return kind == AssemblyKind::Job ? job : estimate;
}

AssemblyLayout ArrangeAssembly(const QList<AssemblyRecord> &records) {
    AssemblyLayout layout;
    QSet<qint64> attached;
    QList<bool> done(records.size(), false);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records[i].parent != 0)
            continue;
        layout.nodes.append({records[i].number, 0, 1, false});
        attached.insert(records[i].number);
        done[i] = true;
    }
    layout.rootFound = !layout.nodes.isEmpty();
    if (!layout.rootFound)
        return layout;

    // A record whose parent was attached earlier in the same pass goes in that pass too.
    for (int pass = 2;; ++pass) {
        bool any = false;
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (done[i] || !attached.contains(records[i].parent))
                continue;
            layout.nodes.append({records[i].number, records[i].parent, pass, false});
            attached.insert(records[i].number);
            done[i] = true;
            any = true;
        }
        if (!any)
            break;
    }
    // What is left has no parent among the records or hangs in a loop; it is shown under the
    // root, its stored link kept (the parent may only be outside the narrowed list).
    for (qsizetype i = 0; i < records.size(); ++i)
        if (!done[i])
            layout.nodes.append({records[i].number, 0, 0, true});
    return layout;
}

QString AssemblyNodeKey(qint64 number) {
    return QStringLiteral("K%1").arg(number);
}

QString AssemblyNodeText(const AssemblyRecord &record) {
    return QStringLiteral("%1  (%2)").arg(record.number).arg(record.partNo);
}

int AssemblyPicture(AssemblyKind kind, const AssemblyRecord &record) {
    return kind == AssemblyKind::Job && record.shipped ? 2 : 1;
}

qint64 AssemblyKeyNumber(const QString &key) {
    if (!key.startsWith(QLatin1Char('K')))
        return 0;
    return key.mid(1).toLongLong();
}

QList<QPair<QString, qint64>> ReadAssemblyCustomers() {
    QList<QPair<QString, qint64>> customers{{QString(), 0}};
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT CustID, Company FROM Customer ORDER BY Company")))
        return customers;
    while (query.next())
        if (!query.value(1).isNull() && !query.value(1).toString().isEmpty())
            customers.append({query.value(1).toString(), query.value(0).toLongLong()});
    return customers;
}

QStringList ReadAssemblyChoices(AssemblyKind kind, qint64 custId) {
    const AssemblyNames &names = AssemblyNamesOf(kind);
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE custid = ? ORDER BY %1")
                      .arg(names.choiceField, names.table));
    query.addBindValue(custId);
    QStringList entries;
    if (!query.exec())
        return entries;
    while (query.next()) {
        if (entries.isEmpty())
            entries << QString() << QStringLiteral("ALL");
        if (!query.value(0).isNull())
            entries << query.value(0).toString();
    }
    return entries;
}

bool ReadAssemblyRecords(AssemblyKind kind, qint64 custId, const QString &choice, bool activeOnly,
                         QList<AssemblyRecord> *records, QString *error) {
    records->clear();
    if (choice.trimmed().isEmpty())
        return true;
    const AssemblyNames &names = AssemblyNamesOf(kind);
    const bool job = kind == AssemblyKind::Job;
    QString sql = QStringLiteral("SELECT %1, partno, %2, %3 FROM %4 WHERE custid = ?")
                      .arg(names.keyField, names.parentField,
                           job ? QStringLiteral("shipped") : QStringLiteral("0"), names.table);
    QVariantList values{custId};
    if (choice != QLatin1String("ALL")) {
        sql += QStringLiteral(" AND %1 = ?").arg(names.choiceField);
        values << choice;
    }
    if (job && activeOnly)
        sql += QStringLiteral(" AND shipped = 0");
    // Siblings stand in the order their records were made, whichever index the engine reads by.
    sql += QStringLiteral(" ORDER BY %1").arg(names.keyField);
    QSqlQuery query(MainDatabase());
    if (!RunStatement(query, MainDatabase(), sql, values, error))
        return false;
    while (query.next())
        records->append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toLongLong(),
                         query.value(3).toLongLong() != 0});
    return true;
}

bool AssemblyLinkMakesLoop(AssemblyKind kind, qint64 child, qint64 parent) {
    const AssemblyNames &names = AssemblyNamesOf(kind);
    QSqlQuery query(MainDatabase());
    query.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(names.parentField, names.table, names.keyField));
    QSet<qint64> seen;
    for (qint64 at = parent; at != 0 && !seen.contains(at);) {
        if (at == child)
            return true;
        seen.insert(at);
        query.addBindValue(at);
        if (!query.exec() || !query.next())
            return false;
        at = query.value(0).toLongLong();
    }
    return false;
}

bool SetAssemblyParent(AssemblyKind kind, qint64 parent, qint64 child, QString *error) {
    const AssemblyNames &names = AssemblyNamesOf(kind);
    return RunStatement(MainDatabase(),
                        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(names.table, names.parentField, names.keyField),
                        {parent, child}, error);
}

QString AssemblyLockedMessage(AssemblyKind kind) {
    const QString module = AssemblyNamesOf(kind).module;
    return QStringLiteral(
               "The %1 Module is currently in 'Edit' or 'Add' mode.  You cannot goto a record unless "
               "the %1 module is in 'Browse' mode")
        .arg(module);
}

QString AssemblyLockedTitle(AssemblyKind kind) {
    return AssemblyNamesOf(kind).module + QStringLiteral(" Module Locked!");
}
