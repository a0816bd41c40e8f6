#include "frmLocateOper.h"

#include "FloorWindows.h"
#include "TerminalMain.h"

#include <QPushButton>
#include <QTreeWidget>

namespace Barcode {

namespace {

const QString kLocate = QStringLiteral("&Locate");
const QString kUnlocate = QStringLiteral("&Un&locate");

} // namespace

frmLocateOper::frmLocateOper(QWidget *parent)
    : JobOperWindow(QStringLiteral(" -  Locate Operation for Job "), parent) {
    setObjectName(QStringLiteral("frmLocateOper"));
    setWindowTitle(QStringLiteral("Locate Job Operation"));
    cmdLocate = addButton(buttonRow(), QStringLiteral("cmdLocate"), kLocate);
    cmdDone = addButton(buttonRow(), QStringLiteral("cmdDone"), QStringLiteral("&Done"));
    connect(cmdLocate, &QPushButton::clicked, this, &frmLocateOper::cmdLocate_Click);
    connect(cmdDone, &QPushButton::clicked, this, &frmLocateOper::cmdDone_Click);
}

bool frmLocateOper::startUp(qint64 jobNo) {
    if (!openJob(jobNo,
                 {{QStringLiteral("X")}, QStringLiteral("Cannot locate any operations. Job is sent all!")}))
        return false;
    if (!loadListItems())
        return false;
    ShowInTerminal(this);
    focusList();
    setUpScannerInput();
    return true;
}

bool frmLocateOper::loadListItems() {
    clearList();
    setColumns({QStringLiteral("Operation"), QStringLiteral("Type"), QStringLiteral("Center Location")},
               {0.5, 0.1, 0.3});
    if (!readRows())
        return false;
    for (const JobOperRow &row : rows()) {
        const QString image = LocateListImage(row);
        if (!image.isEmpty())
            addRow(row, SequenceText(row.seqNo) + row.description, image,
                   {OperTypeText(row), LocateCenterText(row)});
    }
    return true;
}

void frmLocateOper::itemClicked(QTreeWidgetItem *item) {
    const QString image = ImageOf(item);
    if (image == kImageLocked || image == kImageGreenlight) {
        const bool free = item->data(0, TagRole).toString() != QLatin1String("A");
        cmdLocate->setEnabled(free);
        cmdLocate->setText(image == kImageLocked ? kLocate : kUnlocate);
        setDefaultButton(free ? cmdLocate : nullptr);
    } else {
        cmdLocate->setEnabled(false);
        setDefaultButton(employee().locate ? cmdLocate : cmdDone);
    }
}

void frmLocateOper::itemDoubleClicked(QTreeWidgetItem * /*item*/) {
    cmdLocate_Click();
}

void frmLocateOper::listFocusChanged(bool focused) {
    if (!focused)
        setDefaultButton(cmdDone);
}

void frmLocateOper::cmdLocate_Click() {
    QTreeWidgetItem *item = selectedItem();
    const JobOperRow *row = rowOf(item);
    const QString image = ImageOf(item);
    // Only an in-house operation nobody works on is located or not.
    if (!row || item->data(0, TagRole).toString() == QLatin1String("A") ||
        (image != kImageLocked && image != kImageGreenlight))
        return;
    if (locateRow(item, *row, image))
        itemClicked(item);
}

void frmLocateOper::cmdDone_Click() {
    close();
}

void frmLocateOper::Barcode_BarcodeAction(const QString &command) {
    if (command == QLatin1String("LocateItem"))
        pressForCommand(cmdLocate);
    else if (command == QLatin1String("Close"))
        pressForCommand(cmdDone);
}

frmLocateOper *OpenLocateWindow(qint64 jobNo) {
    auto *window = new frmLocateOper;
    if (!window->startUp(jobNo)) {
        delete window;
        return nullptr;
    }
    return window;
}

} // namespace Barcode
