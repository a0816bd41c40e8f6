#include "RecordTarget.h"

#include "FormMode.h"
#include "MessageBox.h"
#include "RecordWindow.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QWidget>

namespace {

// Opens the window and hands it to `move`; the one path of both kinds of key.
bool goTo(const QString &windowName, QWidget *parent, const std::function<bool(RecordTarget *)> &move) {
    QWidget *window = OpenWindow(windowName, parent);
    if (!window)
        return false;
    RecordTarget *target = AsRecordTarget(window);
    if (!target) {
        qWarning("%s is not a record window; it cannot go to a record", qPrintable(windowName));
        return false;
    }
    return move(target);
}

RecordOpened openRecord(const RecordOpening &opening, QWidget *parent,
                        const std::function<bool(QWidget *)> &move) {
    // A window of a module the program does not have yet: the row stays a row, and nobody is
    // told of a window they cannot have.
    if (!WindowCatalogue::instance().isRegistered(opening.window)) {
        qInfo("%s is not in this program; the record is not opened", qPrintable(opening.window));
        return RecordOpened::NoWindow;
    }
    // The loader of the record window shows it (and applies the user's money right).
    QWidget *window = OpenWindow(opening.window, parent);
    if (!window)
        return RecordOpened::NotOpened;
    if (auto *record = qobject_cast<RecordWindow *>(window); record && record->mode() != FormMode::Browse) {
        ShowMessage(RecordLockedText(opening.module), QMessageBox::Critical, QMessageBox::Ok,
                    opening.lockedTitle.isEmpty() ? RecordLockedTitle(opening.module) : opening.lockedTitle);
        return RecordOpened::Locked;
    }
    if (opening.beforeMove)
        opening.beforeMove(window);
    return move(window) ? RecordOpened::Moved : RecordOpened::NotMoved;
}

} // namespace

std::optional<RecordShown> RecordShownIn(const QString &windowName) {
    auto *record = WindowRegistry::instance().find<RecordWindow>(windowName);
    if (!record)
        return std::nullopt;
    const FormMode mode = record->mode();
    return RecordShown{record->currentKey(), mode == FormMode::Browse, mode == FormMode::Add};
}

RecordTarget *AsRecordTarget(QWidget *window) {
    return dynamic_cast<RecordTarget *>(window);
}

bool GoToRecordIn(const QString &windowName, qint64 key, QWidget *parent) {
    return goTo(windowName, parent, [key](RecordTarget *target) { return target->goToRecord(key); });
}

bool GoToRecordIn(const QString &windowName, const QString &key, QWidget *parent) {
    return goTo(windowName, parent, [&key](RecordTarget *target) { return target->goToRecordByText(key); });
}

QString RecordLockedText(const QString &module) {
    return QStringLiteral("The %1 Module is currently in 'Edit' or 'Add' mode.  You cannot goto a record unless "
                          "the %1 module is in 'Browse' mode")
        .arg(module);
}

QString RecordLockedTitle(const QString &module) {
    return module + QStringLiteral(" Module Locked!");
}

RecordOpened OpenRecordIn(const RecordOpening &opening, qint64 key, QWidget *parent) {
    return openRecord(opening, parent,
                      [&](QWidget *) { return GoToRecordIn(opening.window, key, parent); });
}

RecordOpened OpenRecordIn(const RecordOpening &opening, const QString &key, QWidget *parent) {
    return openRecord(opening, parent,
                      [&](QWidget *) { return GoToRecordIn(opening.window, key, parent); });
}
