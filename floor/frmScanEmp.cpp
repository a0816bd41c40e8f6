#include "frmScanEmp.h"

#include "BadgeCheck.h"
#include "FloorWindows.h"
#include "TerminalMain.h"
#include "ui_frmScanEmp.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

namespace Barcode {

namespace {

frmScanEmp::WorkOpener g_openPartsQty;
frmScanEmp::WorkOpener g_openCommandScreen;

// Whether the terminal shows a window other than this badge screen: the parts window may go on to the
// command screen itself and answer that it did not take over.
bool otherWindowOpen(const QWidget *badgeScreen) {
    auto *frame = qobject_cast<QMdiSubWindow *>(badgeScreen->parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return false;
    const QList<QMdiSubWindow *> windows = area->subWindowList();
    return std::any_of(windows.cbegin(), windows.cend(), [frame](const QMdiSubWindow *window) {
        return window != frame && window->isVisible() && window->widget();
    });
}

} // namespace

frmScanEmp::frmScanEmp(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmScanEmp>()) {
    ui->setupUi(this);
    // The scanner ends a badge with Enter.
    connect(ui->txtInput, &QLineEdit::returnPressed, this, &frmScanEmp::cmdOk_Click);
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmScanEmp::cmdOk_Click);
    setFocusProxy(ui->txtInput);
}

frmScanEmp::~frmScanEmp() = default;

void frmScanEmp::SetWorkOpeners(WorkOpener partsQty, WorkOpener commandScreen) {
    g_openPartsQty = std::move(partsQty);
    g_openCommandScreen = std::move(commandScreen);
}

void frmScanEmp::activate() {
    ui->txtInput->clear();
    if (ui->txtInput->isVisible())
        ui->txtInput->setFocus();
}

void frmScanEmp::cmdOk_Click() {
    const qint64 empID = CheckBadge(ui->txtInput->text());
    if (empID == 0) {
        activate();
        return;
    }
    QPointer<frmScanEmp> alive(this);
    bool tookOver = false;
    if (PartsQtyOnSetting)
        tookOver = g_openPartsQty ? g_openPartsQty(empID) : OpenPartsQty(empID);
    else
        tookOver = g_openCommandScreen ? g_openCommandScreen(empID) : OpenCommandScreen(empID);
    if (!alive)
        return;
    // Nothing on screen for the employee (the window could not open and said why): the terminal stays
    // ready for the next badge.
    if (tookOver || otherWindowOpen(this))
        close();
    else
        activate();
}

} // namespace Barcode
