#include "EditMenus.h"

#include "EditCommands.h"
#include "SpellChecker.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void EditMenuCut(QWidget *box) {
    if (!box)
        return;
    // What cannot be changed is still there to copy from.
    if (IsLockedTextBox(box))
        EditCopy(box);
    else
        EditCut(box);
}

void EditMenuSpelling(QWidget *box) {
    if (!box || IsLockedTextBox(box))
        return;
    CheckSpelling(box);
}

QMenu *AddEditMenus(QMenuBar *bar, QWidget *window, const EditMenuTexts &texts,
                    std::function<QWidget *()> activeBox) {
    const auto item = [window, activeBox](QMenu *menu, const char *name, const QString &text,
                                          const QKeySequence &keys, void (*command)(QWidget *)) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, window, [activeBox, command] {
            if (QWidget *box = activeBox())
                command(box);
        });
        return action;
    };
    QMenu *edit = bar->addMenu(texts.edit);
    edit->setObjectName(QStringLiteral("mnuEdit"));
    item(edit, "mnuEditCut", texts.cut, QKeySequence(Qt::CTRL | Qt::Key_X), &EditMenuCut);
    item(edit, "mnuEditCopy", texts.copy, QKeySequence(Qt::CTRL | Qt::Key_C), &EditCopy);
    item(edit, "mnuEditPaste", texts.paste, QKeySequence(Qt::CTRL | Qt::Key_V), &EditPaste);
    item(edit, "mnuEditDelete", texts.del, QKeySequence(), &EditDelete);
    QMenu *tools = bar->addMenu(texts.tools);
    tools->setObjectName(QStringLiteral("mnuTools"));
    item(tools, "mnuSpellCheck", texts.spelling, QKeySequence(Qt::Key_F7), &EditMenuSpelling);
    return edit;
}
