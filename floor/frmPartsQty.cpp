#include "frmPartsQty.h"

#include "FloorWindows.h"
#include "Statements.h"
#include "TerminalMain.h"
#include "TerminalUtils.h"
#include "Transaction.h"
#include "ui_frmPartsQty.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QSqlQuery>

namespace Barcode {

namespace {

enum Column { Operations, JobNo, Completed, Scrapped, JobQuantity };

qint64 wholeNumber(const QVariant &value) {
    return qRound64(value.toDouble());
}

void setNumber(QTreeWidgetItem *item, int column, qint64 value) {
    item->setText(column, QString::number(value));
    item->setData(column, frmPartsQty::QuantityRole, value);
}

} // namespace

TimeLogResult EnterPartsQuantities(const QSqlDatabase &db, const QList<PendingQuantity> &rows, int *written) {
    int count = 0;
    if (written)
        *written = 0;
    Transaction transaction(db);
    if (!transaction.isActive())
        return TimeLogResult::Failed(transaction.error());
    for (const PendingQuantity &row : rows) {
        QString error;
        const std::optional<bool> pending = StatementHasRow(
            db, QStringLiteral("SELECT ID FROM TimeLog WHERE ID = ? AND PartsFlag <> 0"), {row.id}, &error);
        if (!pending)
            return TimeLogResult::Failed(error);
        if (!*pending)
            continue;
        const TimeLogResult result = SetTimeLogPartsQty(db, row.id, row.partsQty, row.partsScrap, false);
        if (!result.done())
            return result;
        ++count;
    }
    if (!transaction.commit())
        return TimeLogResult::Failed(transaction.error());
    if (written)
        *written = count;
    return TimeLogResult::Done();
}

frmPartsQty::frmPartsQty(QWidget *parent) : ScanningWindow(parent), ui(std::make_unique<Ui::frmPartsQty>()) {
    ui->setupUi(this);
    QTreeWidget *list = ui->lvwOperations;
    InitListView(list);
    list->setRootIsDecorated(false);
    list->setSortingEnabled(false);
    QHeaderView *header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(Operations, QHeaderView::Stretch);
    for (const int column : {JobNo, Completed, Scrapped})
        header->resizeSection(column, 90);
    list->setColumnHidden(JobQuantity, true);

    txtEnableBarcode = new QLineEdit(QStringLiteral("for Enable Barcode"), this);
    txtEnableBarcode->setObjectName(QStringLiteral("txtEnableBarcode"));
    txtEnableBarcode->resize(txtEnableBarcode->sizeHint());
    txtEnableBarcode->move(-txtEnableBarcode->width(), 0);
    txtEnableBarcode->setVisible(ScannerEnabled);
    SetTabStops(this, !ScannerEnabled);

    connect(ui->cmdSave, &QPushButton::clicked, this, &frmPartsQty::cmdSave_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmPartsQty::cmdCancel_Click);
    connect(list, &QTreeWidget::currentItemChanged, this, [this] { showRow(); });
    connect(ui->fpPartsQty, &QSpinBox::valueChanged, this,
            [this](int value) { storeValue(Completed, value); });
    connect(ui->fpPartsScrap, &QSpinBox::valueChanged, this,
            [this](int value) { storeValue(Scrapped, value); });
}

frmPartsQty::~frmPartsQty() = default;

bool frmPartsQty::startUp(qint64 empID) {
    m_empID = empID;
    const std::optional<int> rows = LoadPendingRows();
    if (!rows)
        return false;
    if (*rows == 0) {
        // Nothing is pending: the employee goes straight on.
        return OpenCommandScreen(empID);
    }
    m_listing = true;
    ui->lvwOperations->setCurrentItem(ui->lvwOperations->topLevelItem(0));
    showRow();
    ShowInTerminal(this);
    if (ScannerEnabled)
        txtEnableBarcode->setFocus();
    else
        ui->fpPartsQty->setFocus();
    return true;
}

std::optional<int> frmPartsQty::LoadPendingRows() {
    QTreeWidget *list = ui->lvwOperations;
    list->clear();
    QSqlQuery q(TerminalDatabase());
    QString error;
    if (!RunStatement(
            q,
            QStringLiteral("SELECT TimeLog.ID, TimeLog.JobNo, TimeLog.OperNo, TimeLog.PartsQty, "
                           "TimeLog.PartsScrap, Operation.Description, Job.Quantity FROM TimeLog "
                           "INNER JOIN Operation ON Operation.OperNo = TimeLog.OperNo "
                           "INNER JOIN Job ON Job.JobNo = TimeLog.JobNo "
                           "WHERE TimeLog.EmpID = ? AND TimeLog.PartsFlag <> 0 ORDER BY TimeLog.ID"),
            {m_empID}, &error)) {
        BeepMessage(error, 10);
        return std::nullopt;
    }
    // An amber light: work stopped, waiting for its quantities.
    static const QIcon light = [] {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(140, 90, 0), 1));
        painter.setBrush(QColor(245, 180, 30));
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        return QIcon(picture);
    }();
    while (q.next()) {
        auto *item = new QTreeWidgetItem(list);
        item->setText(Operations, q.value(5).toString());
        item->setIcon(Operations, light);
        item->setText(JobNo, QString::number(q.value(1).toLongLong()));
        setNumber(item, Completed, wholeNumber(q.value(3)));
        setNumber(item, Scrapped, wholeNumber(q.value(4)));
        setNumber(item, JobQuantity, wholeNumber(q.value(6)));
        item->setData(Operations, RowIdRole, q.value(0).toLongLong());
        item->setData(Operations, OperNoRole, q.value(2).toLongLong());
    }
    return list->topLevelItemCount();
}

void frmPartsQty::showRow() {
    const QTreeWidgetItem *item = ui->lvwOperations->currentItem();
    if (!item)
        return;
    const QSignalBlocker completed(ui->fpPartsQty);
    const QSignalBlocker scrapped(ui->fpPartsScrap);
    ui->fpPartsQty->setValue(static_cast<int>(item->data(Completed, QuantityRole).toLongLong()));
    ui->fpPartsScrap->setValue(static_cast<int>(item->data(Scrapped, QuantityRole).toLongLong()));
    ui->fpJobQuantity->setValue(static_cast<int>(item->data(JobQuantity, QuantityRole).toLongLong()));
}

void frmPartsQty::storeValue(int column, int value) {
    if (QTreeWidgetItem *item = ui->lvwOperations->currentItem())
        setNumber(item, column, value);
}

void frmPartsQty::cmdSave_Click() {
    const CommandsUnderWay::Scope busy(m_commands, this);
    // A value still being typed counts as it reads.
    ui->fpPartsQty->interpretText();
    ui->fpPartsScrap->interpretText();
    QList<PendingQuantity> rows;
    for (int i = 0; i < ui->lvwOperations->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ui->lvwOperations->topLevelItem(i);
        rows.append({item->data(Operations, RowIdRole).toLongLong(),
                     item->data(Completed, QuantityRole).toLongLong(),
                     item->data(Scrapped, QuantityRole).toLongLong()});
    }
    const TimeLogResult result = EnterPartsQuantities(TerminalDatabase(), rows);
    if (!result.done()) {
        // The window stays with what was typed, to try again.
        BeepMessage(result.error, 10);
        return;
    }
    m_goOn = true;
    const qint64 empID = m_empID;
    close();
    // A command screen that cannot open (said why) leaves the terminal at the badge screen.
    if (!OpenCommandScreen(empID) && Screens())
        Screens()->showBadgeScreen();
}

void frmPartsQty::cmdCancel_Click() {
    close();
}

void frmPartsQty::keyPressEvent(QKeyEvent *event) {
    // Save is the window's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ui->cmdSave->isEnabled()) {
        ui->cmdSave->click();
        return;
    }
    ScanningWindow::keyPressEvent(event);
}

void frmPartsQty::press(QAbstractButton *button) {
    const CommandsUnderWay::Scope busy(m_commands, this);
    pressForCommand(button);
}

void frmPartsQty::barcodeAction(const QString &command) {
    Barcode_BarcodeAction(command);
}

void frmPartsQty::Barcode_BarcodeAction(const QString &command) {
    // The command sheet has no Save code: its "Ok" saves.
    if (command == QLatin1String("Ok"))
        press(ui->cmdSave);
    else if (command == QLatin1String("Cancel"))
        press(ui->cmdCancel);
}

void frmPartsQty::cancelWindow() {
    if (m_commands.mayCloseNow())
        close();
}

void frmPartsQty::closeEvent(QCloseEvent *event) {
    if (!m_goOn && !m_commands.mayCloseNow()) {
        event->ignore();
        return;
    }
    setIdleTimerEnabled(false);
    ScanningWindow::closeEvent(event);
    // Cancelled: the rows stay pending and the terminal waits for the next badge.
    if (!m_goOn && m_listing && Screens())
        Screens()->showBadgeScreen();
    m_listing = false;
}

} // namespace Barcode
