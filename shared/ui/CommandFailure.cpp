#include "CommandFailure.h"

#include "MessageBox.h"

#include <QLoggingCategory>
#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcCommand, "tavex.command")
}

void ReportCommandFailure(const QString &command, const QString &reason) {
    qCCritical(lcCommand).noquote() << command << "failed:" << reason;
    ShowMessage(QStringLiteral("%1 could not be completed.\n\n%2").arg(command, reason),
                QMessageBox::Critical, QMessageBox::Ok);
}

bool RunCommand(const QString &command, const std::function<void()> &body) {
    try {
        body();
        return true;
    } catch (const std::exception &e) {
        ReportCommandFailure(command, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ReportCommandFailure(command, QStringLiteral("An unexpected error occurred."));
    }
    return false;
}
