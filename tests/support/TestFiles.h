#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files the tests make and read back.

// The whole file; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

// Writes the file anew; false unless every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes);
// Text is written as UTF-8.
bool writeFile(const QString &path, const QString &text);
// A literal is taken as bytes, as they are.
bool writeFile(const QString &path, const char *bytes);

// Everything a folder holds, one line an entry with its name, size, permissions and a hash
// of its content, so that comparing two listings shows any file made, removed or changed.
QStringList folderListing(const QString &folder);

// A path as the system's messages name a file: absolute, with the platform's separators.
QString shownPath(const QString &path);
