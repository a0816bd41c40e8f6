#include "Help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString HelpPagePath(const QString &programFolder, int topic) {
    const QDir help(QDir(programFolder).filePath(QStringLiteral("help")));
    if (topic > 0) {
        const QString page = help.filePath(QStringLiteral("%1.html").arg(topic));
        if (QFileInfo::exists(page))
            return page;
    }
    return help.filePath(QStringLiteral("index.html"));
}

bool ShowHelp(const QString &programFolder, int topic) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(HelpPagePath(programFolder, topic)));
}
