#pragma once

#include "TestProgramFolder.h"

#include <QList>
#include <QString>
#include <QVariant>

// Catalogue rows the set and picker tests stand on, written directly: the operations
// catalogue's own windows are tested on their own.

inline qint64 AddDepartment(const TestProgramFolder &folder, const QString &name) {
    return folder.insert(QStringLiteral("INSERT INTO OperDepartment (Department) VALUES (?)"), {name},
                         QStringLiteral("ID"));
}

// An operation of type "I", "C" or "O", with a default note when `note` is not empty.
inline qint64 AddOperation(const TestProgramFolder &folder, const QString &description, const QString &type,
                           const QString &note = QString(), qint64 department = 0) {
    const qint64 operNo = folder.insert(
        QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate, OperDepartment_ID) "
                       "VALUES (?, ?, 45, ?)"),
        {description, type, department ? QVariant(department) : QVariant(QMetaType(QMetaType::LongLong))},
        QStringLiteral("OperNo"));
    if (!note.isEmpty())
        folder.exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, ?)"), {operNo, note});
    return operNo;
}

// A set written directly, its operations with the given sequence numbers.
inline qint64 AddSet(const TestProgramFolder &folder, const QString &name, const QList<qint64> &operNos,
                     const QList<int> &seqNos = {}) {
    const qint64 setNo = folder.insert(QStringLiteral("INSERT INTO DefaultSet (SetDescription) VALUES (?)"),
                                       {name}, QStringLiteral("SetNo"));
    for (int i = 0; i < operNos.size(); ++i)
        folder.exec(QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (?, ?, ?)"),
                    {setNo, seqNos.isEmpty() ? i + 1 : seqNos.at(i), operNos.at(i)});
    return setNo;
}

// The set's operation numbers and sequence numbers, in sequence order, as "operNo:seqNo" texts.
inline QStringList SetRows(const TestProgramFolder &folder, qint64 setNo) {
    QSqlQuery q = folder.exec(
        QStringLiteral("SELECT OperNo, SeqNo FROM DefaultSetOper WHERE SetNo = ? ORDER BY SeqNo"), {setNo});
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1:%2").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong());
    return rows;
}
