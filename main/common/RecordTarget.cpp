#include "RecordTarget.h"

#include "WindowCatalogue.h"

#include <QWidget>

RecordTarget *AsRecordTarget(QWidget *window) {
    return dynamic_cast<RecordTarget *>(window);
}

bool GoToRecordIn(const QString &windowName, qint64 key, QWidget *parent) {
    QWidget *window = OpenWindow(windowName, parent);
    if (!window)
        return false;
    RecordTarget *target = AsRecordTarget(window);
    if (!target) {
        qWarning("%s is not a record window; it cannot go to a record", qPrintable(windowName));
        return false;
    }
    return target->goToRecord(key);
}
