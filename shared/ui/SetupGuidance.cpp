#include "SetupGuidance.h"

#include "LookupList.h"
#include "MessageBox.h"

#include <QStringList>

QString EmptyListsGuidance(const QList<const LookupList *> &lists) {
    QStringList lines;
    for (const LookupList *list : lists) {
        const QString line = list ? list->emptyGuidance() : QString();
        if (!line.isEmpty() && !lines.contains(line))
            lines.append(line);
    }
    return lines.join(u'\n');
}

bool SayEmptyLists(const QList<const LookupList *> &lists) {
    const QString text = EmptyListsGuidance(lists);
    if (text.isEmpty())
        return false;
    ShowMessage(text, QMessageBox::Information, QMessageBox::Ok, QStringLiteral("System Message"));
    return true;
}

QString WithEmptyListGuidance(const QString &message, const LookupList *list) {
    const QString guidance = EmptyListsGuidance({list});
    return guidance.isEmpty() ? message : message + QStringLiteral("\n\n") + guidance;
}
