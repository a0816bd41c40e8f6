#include "frmShifts.h"

#include "Globals.h"
#include "MessageBox.h"
#include "ShiftRules.h"
#include "TavexLibrary.h"
#include "WaitCursor.h"
#include "WindowRegistry.h"
#include "frmShiftsAddEdit.h"
#include "frmShiftsTimer.h"
#include "ui_frmShifts.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScrollBar>
#include <cmath>

namespace {
const QString kTitle = QStringLiteral("Work Shifts");
const QString kDeleteTitle = QStringLiteral("Delete");
const QString kReferenced =
    QStringLiteral("This shift item has been referenced in the employee table. It cannot be deleted!");
// More shifts than this leave room for the list's scroll bar.
constexpr int kManyRows = 20;
constexpr double kNumberShare = 0.2;
constexpr double kDescriptionShare = 0.68;
constexpr int kIdRole = Qt::UserRole + 1;

// A row that sorts its number column by value and its description as text.
class ShiftItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 0)
            return data(0, kIdRole).toLongLong() < other.data(0, kIdRole).toLongLong();
        return text(column) < other.text(column);
    }
};
} // namespace

frmShifts::frmShifts(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmShifts>()) {
    ui->setupUi(this);
    QTreeWidget *list = ui->lvwItems;
    SetupListView(list);
    // Always ascending: a header click chooses the column, never the direction. The selected row
    // stays highlighted when the list loses the focus.
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    list->header()->setStretchLastSection(false);
    list->sortItems(0, Qt::AscendingOrder);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(palette);
    connect(list->header(), &QHeaderView::sectionClicked, this,
            [list](int column) { list->sortItems(column, Qt::AscendingOrder); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { cmdEdit_Click(); });

    connect(ui->cmdNew, &QPushButton::clicked, this, &frmShifts::cmdNew_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmShifts::cmdEdit_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmShifts::cmdDelete_Click);
    connect(ui->cmdShiftAuto, &QPushButton::clicked, this, &frmShifts::cmdShiftAuto_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmShifts::cmdClose_Click);

    FillShiftList();
}

frmShifts::~frmShifts() = default;

void frmShifts::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // Opens in the middle of the main window's workspace.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        if (QMdiArea *area = frame->mdiArea()) {
            const QSize free = area->viewport()->size() - frame->size();
            frame->move(std::max(0, free.width() / 2), std::max(0, free.height() / 2));
        }
}

void frmShifts::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    applyWidths();
}

void frmShifts::applyWidths() {
    QTreeWidget *list = ui->lvwItems;
    const int allowance = m_manyRows ? list->verticalScrollBar()->sizeHint().width() : 0;
    const int width = list->width() - allowance;
    list->setColumnWidth(0, static_cast<int>(std::lround(width * kNumberShare)));
    list->setColumnWidth(1, static_cast<int>(std::lround(width * kDescriptionShare)));
}

void frmShifts::FillShiftList() {
    QTreeWidget *list = ui->lvwItems;
    int remembered = 0; // 1 for the first row
    if (QTreeWidgetItem *current = list->currentItem(); current && current->isSelected())
        remembered = list->indexOfTopLevelItem(current) + 1;

    QString error;
    const std::optional<QList<ShiftListRow>> rows = ShiftList(MainDatabase(), &error);
    list->clear();
    if (!rows) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return;
    }
    m_manyRows = rows->size() > kManyRows;
    applyWidths();
    QList<QTreeWidgetItem *> items;
    for (const ShiftListRow &row : *rows) {
        auto *item = new ShiftItem;
        item->setText(0, QString::number(row.id));
        item->setData(0, KeyRole, QStringLiteral("I%1").arg(row.id));
        item->setData(0, kIdRole, row.id);
        item->setText(1, row.description);
        items.append(item);
    }
    list->addTopLevelItems(items);
    list->sortItems(list->sortColumn() < 0 ? 0 : list->sortColumn(), Qt::AscendingOrder);

    const int count = list->topLevelItemCount();
    if (count == 0)
        return;
    const int row = remembered == 0 ? 0 : std::min(remembered, count) - 1;
    list->setCurrentItem(list->topLevelItem(row));
    list->topLevelItem(row)->setSelected(true);
}

qint64 frmShifts::selectedShift() const {
    const QTreeWidgetItem *item = ui->lvwItems->currentItem();
    if (!item || !item->isSelected())
        return 0;
    // The key without its first character.
    return item->data(0, KeyRole).toString().mid(1).toLongLong();
}

bool frmShifts::IsVorloRunning() {
    QString error;
    const std::optional<bool> running = ::IsVorloRunning(MainDatabase(), &error);
    if (!running) {
        // Not knowing is no licence to change what the tray program may be reading.
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return true;
    }
    if (*running)
        ShowMessage(
            QStringLiteral("You may not change any Shift records while the Vorlo application is running."),
            QMessageBox::Information, QMessageBox::Ok, kTitle);
    return *running;
}

bool frmShifts::ShiftHasSignedInEmployees(qint64 shiftId) {
    QString error;
    const std::optional<bool> signedIn = ::ShiftHasSignedInEmployees(MainDatabase(), shiftId, &error);
    if (!signedIn) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return true;
    }
    if (*signedIn)
        ShowMessage(
            QStringLiteral("An employee belonging to this shift is currently signed in. Please sign out "
                           "everyone in the shift before changing this record."),
            QMessageBox::Information, QMessageBox::Ok, kTitle);
    return *signedIn;
}

bool frmShifts::ShiftHasEmployees(qint64 shiftId) {
    std::optional<bool> has;
    QString error;
    {
        WaitCursor hourglass;
        has = ::ShiftHasEmployees(MainDatabase(), shiftId, &error);
    }
    if (!has) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kDeleteTitle);
        return true;
    }
    return *has;
}

void frmShifts::cmdNew_Click() {
    if (IsVorloRunning())
        return;
    frmShiftsAddEdit dialog(this);
    if (dialog.startUp(FormMode::Add, 0))
        FillShiftList();
}

void frmShifts::cmdEdit_Click() {
    const qint64 shiftId = selectedShift();
    if (shiftId == 0 || IsVorloRunning() || ShiftHasSignedInEmployees(shiftId))
        return;
    frmShiftsAddEdit dialog(this);
    if (dialog.startUp(FormMode::Edit, shiftId))
        FillShiftList();
}

void frmShifts::cmdDelete_Click() {
    const qint64 shiftId = selectedShift();
    if (shiftId == 0 || IsVorloRunning() || ShiftHasSignedInEmployees(shiftId))
        return;
    if (ShiftHasEmployees(shiftId)) {
        ShowMessage(kReferenced, QMessageBox::Information, QMessageBox::Ok, kDeleteTitle);
        return;
    }
    if (ShowMessage(QStringLiteral("Delete this item?"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No, kDeleteTitle) != QMessageBox::Yes)
        return;
    QString error;
    switch (DeleteShift(MainDatabase(), shiftId, &error)) {
    case ShiftDelete::Deleted:
        WindowRegistry::instance().notifyLookupChanged(QStringLiteral("Shifts"));
        break;
    case ShiftDelete::NotFound:
        break;
    case ShiftDelete::InUse:
        // An employee was given the shift since the look above.
        ShowMessage(kReferenced, QMessageBox::Information, QMessageBox::Ok, kDeleteTitle);
        return;
    case ShiftDelete::Failed:
        ShowMessage(QStringLiteral("The shift could not be deleted.\n\n") + error, QMessageBox::Critical,
                    QMessageBox::Ok, kDeleteTitle);
        return;
    }
    FillShiftList();
}

void frmShifts::cmdShiftAuto_Click() {
    const qint64 shiftId = selectedShift();
    if (shiftId == 0 || IsVorloRunning())
        return;
    // An employee signed in keeps the timetable from changing, not from being seen.
    const FormMode mode = ShiftHasSignedInEmployees(shiftId) ? FormMode::Browse : FormMode::Edit;
    frmShiftsTimer dialog(this);
    dialog.startUp(shiftId, mode);
}

void frmShifts::cmdClose_Click() {
    close();
}
