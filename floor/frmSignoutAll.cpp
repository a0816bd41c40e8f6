#include "frmSignoutAll.h"

#include "DateText.h"
#include "JobOperWindow.h"
#include "TerminalMain.h"

#include <QLocale>

namespace Barcode {

frmSignoutAll::frmSignoutAll(QWidget *parent)
    : StopAllWindow(QStringLiteral("Sign-out All Employees"), parent) {
    setObjectName(QStringLiteral("frmSignoutAll"));
}

QString frmSignoutAll::question() {
    return StopQuestion(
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
    // Everybody is signed out as of the moment the supervisor ran the command, however long the run
    // takes.
    m_stop = TerminalClock()();
    m_leftSignedIn.clear();
    std::optional<QList<EmployeeToSignOut>> employees = EmployeesToSignOut(TerminalDatabase(), error);
    if (!employees)
        return std::nullopt;
    m_employees = *employees;
    return int(m_employees.size());
}

TimeLogResult frmSignoutAll::runItem(int index) {
    const EmployeeToSignOut &employee = m_employees.at(index);
    QDateTime laterWork;
    const TimeLogResult result = SignOutForAll(TerminalDatabase(), employee.empID, m_stop, &laterWork);
    if (result.done() && laterWork.isValid())
        m_leftSignedIn << QStringLiteral("%1 was left signed in for work begun at %2.")
                              .arg(employee.name, ShortDateTime(laterWork));
    return result;
}

QString frmSignoutAll::endNotes() const {
    return m_leftSignedIn.join(QLatin1Char('\n'));
}

} // namespace Barcode
