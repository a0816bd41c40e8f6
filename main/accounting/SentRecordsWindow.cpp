#include "SentRecordsWindow.h"

#include "Globals.h"
#include "Grid.h"
#include "MessageBox.h"
#include "TavexLibrary.h"
#include "ui_SentRecordsWindow.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>

namespace {
struct KindTexts {
    QString windowName;
    QString caption;
    QString openerName; // the window whose dbcPO names the purchase order
    QString deleteQuestion;
};

KindTexts textsOf(SentRecordKind kind) {
    if (kind == SentRecordKind::Invoice)
        return {QStringLiteral("frmInvoiceRecord"), QStringLiteral("Invoice Records"),
                QStringLiteral("frmInvoice"), QStringLiteral("Delete selected Invoice record(s)?")};
    return {QStringLiteral("frmAPRecord"), QStringLiteral("Accounts Payable Records"),
            QStringLiteral("frmAP"), QStringLiteral("Delete selected Accounts Payable record?")};
}

GridType typeOf(const QString &field) {
    if (field == QLatin1String("ID"))
        return GridType::Integer;
    if (field == QLatin1String("Quantity"))
        return GridType::Quantity;
    if (field == QLatin1String("SentDate"))
        return GridType::Date;
    return GridType::Text;
}

// Shares of the list's width, in percent, of the columns that do not take the rest.
int shareOf(const QString &field) {
    if (field == QLatin1String("InvoiceNo"))
        return 10;
    if (field == QLatin1String("Quantity"))
        return 15;
    if (field == QLatin1String("SentDate"))
        return 25;
    return 0;
}
} // namespace

SentRecordsWindow::SentRecordsWindow(SentRecordKind kind, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::SentRecordsWindow>()), m_kind(kind) {
    ui->setupUi(this);
    const KindTexts texts = textsOf(kind);
    setObjectName(texts.windowName);
    setWindowTitle(texts.caption);
    // Smaller, the list would show hardly a row and the buttons would crowd.
    setMinimumSize(560, 260);

    QList<GridColumn> columns;
    for (const SentRecordColumn &column : SentRecordColumns(kind))
        columns.append({column.field, column.caption, typeOf(column.field), true});
    Grid *grid = ui->sprSent;
    grid->setColumns(columns);
    // The key only serves the delete.
    grid->setColumnHidden(0, true);
    grid->verticalHeader()->hide();
    // A long description is cut (its tip shows it whole) rather than pushing the date out of sight.
    grid->horizontalHeader()->setSectionResizeMode(grid->columnOf(QStringLiteral("Description")),
                                                   QHeaderView::Stretch);
    grid->setLocked(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);

    for (QPushButton *button : {ui->cmdOK, ui->cmdDelete, ui->cmdCancel})
        button->setAutoDefault(false);
    connect(ui->cmdOK, &QPushButton::clicked, this, &SentRecordsWindow::cmdOK_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &SentRecordsWindow::cmdDelete_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &SentRecordsWindow::cmdCancel_Click);
}

SentRecordsWindow::~SentRecordsWindow() = default;

Grid *SentRecordsWindow::list() const {
    return ui->sprSent;
}

QGroupBox *SentRecordsWindow::listFrame() const {
    return ui->fraMain;
}

void SentRecordsWindow::startUp() {
    readOpenerOrder();
    readList();
}

void SentRecordsWindow::readOpenerOrder() {
    QWidget *opener = LoadedForm(textsOf(m_kind).openerName);
    if (!opener)
        return;
    if (const auto *po = opener->findChild<QComboBox *>(QStringLiteral("dbcPO")))
        m_poText = po->currentText();
}

void SentRecordsWindow::readList() {
    Grid *grid = ui->sprSent;
    QSqlQuery query(MainDatabase());
    QString error;
    if (ReadSentRecords(query, MainDatabase(), m_kind, m_poText, &error)) {
        grid->loadRows(query);
    } else {
        grid->clearRows();
        MessageParent parent(this);
        ShowMessage(error, QMessageBox::Critical);
    }
    grid->clearSelection();
    ui->fraMain->setTitle(SentRecordsCaption(grid->rowCount()));
}

void SentRecordsWindow::cmdDelete_Click() {
    Grid *grid = ui->sprSent;
    if (grid->rowCount() == 0)
        return;
    const QList<int> rows = grid->selectedRows();
    MessageParent parent(this);
    if (rows.isEmpty()) {
        ShowMessage(QStringLiteral("No Records Selected!"), QMessageBox::Warning, QMessageBox::Ok,
                    QStringLiteral("Error"));
        return;
    }
    if (ShowMessage(textsOf(m_kind).deleteQuestion, QMessageBox::NoIcon,
                    QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("Delete Row?")) != QMessageBox::Ok)
        return;
    QList<qint64> ids;
    for (const int row : rows)
        ids.append(grid->integer(row, 0));
    const SentRecordsDeleted deleted = DeleteSentRecords(MainDatabase(), m_kind, ids);
    if (!deleted.ok) {
        ShowMessage(deleted.error, QMessageBox::Critical);
        return;
    }
    readOpenerOrder();
    readList();
}

void SentRecordsWindow::cmdOK_Click() {
    close();
}

void SentRecordsWindow::cmdCancel_Click() {
    close();
}

bool SentRecordsWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->sprSent && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            cmdDelete_Click();
            return true;
        }
    }
    if (watched == ui->sprSent->viewport() && event->type() == QEvent::Resize)
        spreadColumns();
    return QWidget::eventFilter(watched, event);
}

void SentRecordsWindow::spreadColumns() {
    // The columns keep their shares of the list's width; the description takes what is left.
    Grid *grid = ui->sprSent;
    const int width = grid->viewport()->width();
    for (int c = 0; c < grid->columnCount(); ++c)
        if (const int share = shareOf(grid->column(c).name); share > 0 && !grid->isColumnHidden(c))
            grid->setColumnWidth(c, width * share / 100);
}

QSize SentRecordsWindow::sizeHint() const {
    // The list shows a dozen rows and every column whole at first.
    return {680, 340};
}
