#pragma once

#include "DataAndTypes.h"
#include "UpdateFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

class QFile;

// Writes one piece of a backup copy into the open file and returns how many bytes it
// wrote, or -1 with errno set. Tests put their own in place of the file's write to
// play a disk that fills up.
using BackupWriter = std::function<qint64(QFile &file, const QByteArray &data)>;

// Copies the database before anything changes it: first brings what is still in the
// write-ahead log into the database file, so the copy is complete, then asks before
// it replaces an existing TavexBACKUP.mdb; when the user keeps that one, the copy goes
// under a dated name instead. The copy is written to a temporary file, checked
// against the database by size and content, and only then put in place. `copy` gets
// the path of the copy made.
BackupResult MakeBackup(const UpdateFiles &files, QString *error, QString *copy = nullptr,
                        const BackupWriter &write = {});

// Brings the database's structure up to the model. Returns whether anything was
// changed; `error` is set when either database could not be opened.
bool UpdateStructure(const UpdateFiles &files, const StatusFunction &status, QString *error);

// The whole update of the program folder, from the checks that the database is
// there and is one of ours to the completion message. The database lock is held exclusively from the
// start to the end, so no program can open the database meanwhile. Returns the
// program's exit code. When the folder's connection file names a PostgreSQL server, the
// database there is updated instead (see RunServerUpdate), backed up with `tools`.
int RunUpdate(const QString &folder, const StatusFunction &status, const ServerTools &tools = {});
