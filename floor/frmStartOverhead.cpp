#include "frmStartOverhead.h"

#include "FloorWindows.h"
#include "TerminalMain.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Barcode {

frmStartOverhead::frmStartOverhead(QWidget *parent) : OperationWindow(parent) {
    setObjectName(QStringLiteral("frmStartOverhead"));
    setWindowTitle(QStringLiteral("Start Overhead"));
    auto *frame = new QGroupBox(QStringLiteral("Select Operation"), this);
    frame->setObjectName(QStringLiteral("fraMain"));
    auto *inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(list());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdStart = addButton(buttons, QStringLiteral("cmdStart"), QStringLiteral("&Start"));
    cmdCancel = addButton(buttons, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    connect(cmdStart, &QPushButton::clicked, this, &frmStartOverhead::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmStartOverhead::cmdCancel_Click);
    cmdStart->setEnabled(false);
    resize(420, 420);
}

bool frmStartOverhead::startUp(bool hasActiveRows) {
    if (!AllowAnotherOperation(employee(), hasActiveRows))
        return false;
    loadOverheadList();
    ShowInTerminal(this);
    if (list()->topLevelItemCount() > 0)
        focusList();
    // While the scanner is on the hidden input keeps the focus, so a scanned command never types
    // into the list's search.
    setUpScannerInput();
    return true;
}

void frmStartOverhead::loadOverheadList() {
    list()->clear();
    setColumns({QStringLiteral("Overhead Operations")}, {0.95});
    QList<OverheadRow> rows;
    QString error;
    if (!ReadOverheadOperations(TerminalDatabase(), employee().empID, &rows, &error)) {
        BeepMessage(error, 10);
        return;
    }
    if (rows.isEmpty()) {
        BeepMessage(QStringLiteral("No overhead operations found!"), 3);
        return;
    }
    for (const OverheadRow &row : rows) {
        auto *item = new QTreeWidgetItem(list());
        item->setText(0, row.description);
        item->setData(0, KeyRole, row.operNo);
        item->setData(0, TagRole, !row.working);
        setImage(item, row.working ? kImageLocked : kImageGreenlight);
    }
}

void frmStartOverhead::itemClicked(QTreeWidgetItem *item) {
    cmdStart->setEnabled(item->data(0, TagRole).toBool());
}

void frmStartOverhead::itemDoubleClicked(QTreeWidgetItem * /*item*/) {
    if (cmdStart->isEnabled())
        cmdStart_Click();
}

void frmStartOverhead::listFocusChanged(bool focused) {
    setDefaultButton(focused ? cmdStart : nullptr);
}

void frmStartOverhead::cmdStart_Click() {
    QTreeWidgetItem *item = selectedItem();
    if (!item)
        return;
    const qint64 operNo = item->data(0, KeyRole).toLongLong();
    const TimeLogResult result =
        StartOverheadWork(TerminalDatabase(), employee().empID, operNo, CurrentSignInID, TerminalClock());
    switch (result.outcome) {
    case TimeLogOutcome::Done: {
        const QString text = item->text(0);
        close();
        ShowHoldMessage(QStringLiteral("You have started Overhead: ") + text, 5);
        CloseCommandScreen();
        return;
    }
    case TimeLogOutcome::AlreadyClosed:
        // Started at another terminal meanwhile.
        BeepMessage(QStringLiteral("This operation was changed at another terminal!"), 5);
        loadOverheadList();
        selectFirstItem();
        return;
    case TimeLogOutcome::Failed:
        break;
    }
    BeepMessage(result.error, 10);
}

void frmStartOverhead::cmdCancel_Click() {
    close();
}

void frmStartOverhead::moveSelection(Qt::Key key) {
    list()->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(list(), &press);
    setUpScannerInput(); // the focus goes back where the scanner types
}

void frmStartOverhead::Barcode_BarcodeAction(const QString &command) {
    static const QList<std::pair<QString, Qt::Key>> moves{{QStringLiteral("Pageup"), Qt::Key_PageUp},
                                                          {QStringLiteral("Pagedown"), Qt::Key_PageDown},
                                                          {QStringLiteral("Up"), Qt::Key_Up},
                                                          {QStringLiteral("Down"), Qt::Key_Down}};
    for (const auto &[name, key] : moves) {
        if (command == name) {
            if (askBarcodePrompt())
                moveSelection(key);
            return;
        }
    }
    if (command == QLatin1String("Start"))
        pressForCommand(cmdStart);
    else if (command == QLatin1String("Cancel"))
        pressForCommand(cmdCancel);
}

} // namespace Barcode
