#include "Help.h"

#include "MessageBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
HelpOpener &openerSlot() {
    static HelpOpener opener;
    return opener;
}
} // namespace

QString HelpPagePath(const QString &programFolder, int topic) {
    const QDir help(QDir(programFolder).filePath(QStringLiteral("help")));
    if (topic > 0) {
        const QString page = help.filePath(QStringLiteral("%1.html").arg(topic));
        if (QFileInfo::exists(page))
            return page;
    }
    return help.filePath(QStringLiteral("index.html"));
}

void SetHelpOpener(HelpOpener opener) {
    openerSlot() = std::move(opener);
}

bool ShowHelp(const QString &programFolder, int topic) {
    const QString page = HelpPagePath(programFolder, topic);
    const QUrl url = QUrl::fromLocalFile(page);
    const bool opened = openerSlot() ? openerSlot()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        ShowMessage(
            QStringLiteral("The help could not be opened: no web browser is set up on this computer.\n\n"
                           "The help is the file %1; open it in a web browser.")
                .arg(QDir::toNativeSeparators(page)),
            QMessageBox::Warning);
    return opened;
}
