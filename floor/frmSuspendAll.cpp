#include "frmSuspendAll.h"

#include "TerminalMain.h"

#include <QStringList>

namespace Barcode {

namespace {

// The question, with the warning that quantities the employees would be asked for become zero.
QString stopQuestion(const QString &firstLine, const QString &thirdLine, const QString &shortQuestion) {
    if (!PartsQtyOnSetting)
        return shortQuestion;
    return QStringList{
        firstLine, QStringLiteral("are currently prompted to enter the quantities of Parts Completed"),
        thirdLine, QStringLiteral("them to zero."),
        QString(), QStringLiteral("Are you sure you want to do this?")}
        .join(QLatin1Char('\n'));
}

} // namespace

// ---- Suspend All ---------------------------------------------------------------------------

frmSuspendAll::frmSuspendAll(QWidget *parent) : StopAllWindow(QStringLiteral("Suspend All"), parent) {
    setObjectName(QStringLiteral("frmSuspendAll"));
}

QString frmSuspendAll::question() {
    return stopQuestion(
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

// ---- Sign-out All --------------------------------------------------------------------------

frmSignoutAll::frmSignoutAll(QWidget *parent)
    : StopAllWindow(QStringLiteral("Sign-out All Employees"), parent) {
    setObjectName(QStringLiteral("frmSignoutAll"));
}

QString frmSignoutAll::question() {
    return stopQuestion(
        QStringLiteral("This will SIGN-OUT all employees now. Please note that the users are"),
        QStringLiteral("and Parts Scrapped; running the SIGN-OUT will result in setting"),
        QStringLiteral("This will SIGN-OUT all employees now. Are you sure?"));
}

bool frmSignoutAll::startUp(QWidget *parent) {
    frmSignoutAll window(parent);
    return window.askAndRun(question(), QStringLiteral("Sign-out All"));
}

QString frmSignoutAll::searchingText() const {
    return QStringLiteral("Searching for employees to sign-out...");
}

QString frmSignoutAll::nothingText() const {
    return QStringLiteral("There are no employees to sign-out!");
}

QString frmSignoutAll::completeText() const {
    return QStringLiteral("Process Complete");
}

QString frmSignoutAll::failedText(int failed, int total, const QString &why) const {
    return QStringLiteral("%1 of %2 employees could not be signed out: %3").arg(failed).arg(total).arg(why);
}

std::optional<int> frmSignoutAll::collectItems(QString *error) {
    std::optional<QList<qint64>> employees = EmployeesToSignOut(TerminalDatabase(), error);
    if (!employees)
        return std::nullopt;
    m_employees = *employees;
    return int(m_employees.size());
}

TimeLogResult frmSignoutAll::runItem(int index) {
    return SignOutForAll(TerminalDatabase(), m_employees.at(index));
}

} // namespace Barcode
