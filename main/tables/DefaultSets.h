#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Default operation sets: named, ordered lists of catalogue operations (DefaultSet and its
// DefaultSetOper rows, numbered 1, 2, 3 ... by SeqNo) that a new estimate or job starts from.

struct DefaultSetRow {
    qint64 setNo = 0;
    QString description;
};

// An operation of a set as the sets window shows it.
struct SetOperationRow {
    qint64 operNo = 0;
    QString description;
    bool contracted = false; // an outside contractor's operation
};

enum class SetOrder { ByName, NewestFirst };

// The sets, by name or newest first; nullopt (with *error) on failure.
std::optional<QList<DefaultSetRow>> DefaultSets(const QSqlDatabase &db, SetOrder order,
                                                QString *error = nullptr);

// A set's operations in their order; a row whose operation is no longer in the catalogue is left out.
std::optional<QList<SetOperationRow>> SetOperations(const QSqlDatabase &db, qint64 setNo,
                                                    QString *error = nullptr);

// The message that refuses a name another set already has.
QString DuplicateSetMessage();

enum class SetWriteResult {
    Done,
    Duplicate, // another set has the name (compared without regard to case); nothing changed
    Missing,   // the set is no longer there (deleted meanwhile); nothing changed
    Failed,    // a database failure, in *error; nothing changed
};

// The most characters a set's name holds; a longer name is refused (Failed, with the reason in
// *error) by the saves below, never stored cut.
inline constexpr int kDefaultSetNameLength = 50;

// Stores a set: for *setNo 0 a new one, whose number then comes back in *setNo; otherwise
// that set gets the name and its operations are replaced. operNos are the operations in their
// order. The name test and every write run in one transaction, so the set is stored whole or
// stays as it was.
SetWriteResult SaveDefaultSet(const QSqlDatabase &db, qint64 *setNo, const QString &name,
                              const QList<qint64> &operNos, QString *error = nullptr);

// Copies set `sourceSetNo` under a new name, its operations renumbered 1, 2, 3 ... in their
// order, in one transaction; the copy's number comes back in *newSetNo.
SetWriteResult CopyDefaultSet(const QSqlDatabase &db, qint64 sourceSetNo, const QString &name,
                              qint64 *newSetNo, QString *error = nullptr);

// Deletes a set and its operations in one transaction. Missing when it was already gone.
SetWriteResult DeleteDefaultSet(const QSqlDatabase &db, qint64 setNo, QString *error = nullptr);
