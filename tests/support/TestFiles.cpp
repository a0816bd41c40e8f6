#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool writeFile(const QString &path, const QString &text) {
    return writeFile(path, text.toUtf8());
}

bool writeFile(const QString &path, const char *bytes) {
    return writeFile(path, QByteArray(bytes));
}

QStringList folderListing(const QString &folder) {
    QStringList out;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &e : entries)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(e.fileName())
                   .arg(e.size())
                   .arg(qlonglong(e.permissions()), 0, 16)
                   .arg(QString::fromLatin1(
                       QCryptographicHash::hash(fileBytes(e.filePath()), QCryptographicHash::Sha256)
                           .toHex()));
    return out;
}

QString shownPath(const QString &path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
