#include "frmSuspendAll.h"

#include "TerminalMain.h"

namespace Barcode {

// ---- Suspend All ---------------------------------------------------------------------------

frmSuspendAll::frmSuspendAll(QWidget *parent) : StopAllWindow(QStringLiteral("Suspend All"), parent) {
    setObjectName(QStringLiteral("frmSuspendAll"));
}

QString frmSuspendAll::question() {
    return StopQuestion(
        QStringLiteral("This will SUSPEND all operations now. Please note that the users are"),
        QStringLiteral("and Parts Scrapped; running the SUSPEND will result in setting"),
        QStringLiteral("This will SUSPEND all operations now. Are you sure?"));
}

bool frmSuspendAll::startUp(QWidget *parent) {
    frmSuspendAll window(parent);
    return window.askAndRun(question(), QStringLiteral("Suspend All"));
}

QString frmSuspendAll::searchingText() const {
    return QStringLiteral("Searching for active operations to suspend...");
}

QString frmSuspendAll::nothingText() const {
    return QStringLiteral("There are no Active operations to suspend!");
}

QString frmSuspendAll::completeText() const {
    return QStringLiteral("Process complete");
}

QString frmSuspendAll::failedText(int failed, int total, const QString &why) const {
    return QStringLiteral("%1 of %2 operations could not be suspended: %3").arg(failed).arg(total).arg(why);
}

std::optional<int> frmSuspendAll::collectItems(QString *error) {
    std::optional<QList<ActiveStretch>> stretches = StretchesToSuspend(TerminalDatabase(), error);
    if (!stretches)
        return std::nullopt;
    m_stretches = *stretches;
    return int(m_stretches.size());
}

TimeLogResult frmSuspendAll::runItem(int index) {
    return SuspendStretch(TerminalDatabase(), m_stretches.at(index), PartsQtyOnSetting);
}

} // namespace Barcode
