#include "UpdateFiles.h"

#include <QDir>
#include <QFileInfo>

UpdateFiles::UpdateFiles(const QString &folder) {
    const QDir dir(folder);
    database = dir.filePath(QStringLiteral("Tavex.mdb"));
    lock = dir.filePath(QStringLiteral("Tavex.ldb"));
    backup = dir.filePath(QStringLiteral("TavexBACKUP.mdb"));
    model = dir.filePath(QStringLiteral("master.mdb"));
    dump = dir.filePath(QStringLiteral("TavexBACKUP.dump"));
}

QString DatedBackupPath(const UpdateFiles &files, const QDateTime &at) {
    return DatedBackupPath(files.backup, at);
}

QString DatedBackupPath(const QString &backupPath, const QDateTime &at) {
    const QFileInfo backup(backupPath);
    const QString stem = backup.dir().filePath(backup.completeBaseName() + u'-' +
                                               at.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    const QString suffix = u'.' + backup.suffix();
    QString path = stem + suffix;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QStringLiteral("%1-%2%3").arg(stem, QString::number(n), suffix);
    return path;
}
