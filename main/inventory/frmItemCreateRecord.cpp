#include "frmItemCreateRecord.h"

#include "ColumnShares.h"
#include "FormMode.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageBox.h"
#include "RecordTarget.h"
#include "RecordWindow.h"
#include "Rights.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "ui_frmItemCreateRecord.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>

namespace {

const QString kTitle = QStringLiteral("System Message");

GridType typeOf(const QString &field) {
    if (field == u"JobNo" || field == u"EstNo" || field == u"Quantity")
        return GridType::Integer;
    if (field == u"JobDateIn" || field == u"JobDueDate" || field == u"EstDate")
        return GridType::Date;
    if (field == u"InvoiceTotal" || field == u"QtyTotalA")
        return GridType::Money;
    return GridType::Text;
}

// Presses a button of another window as a click does: nothing happens when it is disabled.
void press(QWidget *window, const char *button) {
    if (auto *b = window->findChild<QAbstractButton *>(QLatin1String(button)))
        b->click();
}

} // namespace

QString RecordWindowOf(CreateKind kind) {
    return kind == CreateKind::Job ? QStringLiteral("frmJob") : QStringLiteral("frmEstimate");
}

QString RecordModuleOf(CreateKind kind) {
    return kind == CreateKind::Job ? QStringLiteral("Job") : QStringLiteral("Estimate");
}

QString CopiedNotShownMessage(CreateKind kind, qint64 number) {
    return QStringLiteral("New %1 No. %2 has been created. The %1 window is in 'Add' or 'Edit' mode, so it "
                          "stays on the record being worked on.")
        .arg(RecordModuleOf(kind))
        .arg(number);
}

frmItemCreateRecord::frmItemCreateRecord(CreateKind kind, const ItemPart &part, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmItemCreateRecord>()), m_kind(kind), m_part(part) {
    ui->setupUi(this);
    if (kind == CreateKind::Estimate) {
        setObjectName(QStringLiteral("frmItemCreateEst"));
        setWindowTitle(QStringLiteral("Create Estimate"));
        ui->fraJob->setObjectName(QStringLiteral("fraEst"));
        ui->fraJob->setTitle(QStringLiteral("Select an Estimate"));
        ui->sprJob->setObjectName(QStringLiteral("sprEst"));
    }
    QList<GridColumn> columns;
    QList<double> shares;
    for (const EarlierColumn &c : EarlierColumns(kind)) {
        columns.append({c.field, c.header, typeOf(c.field), true});
        shares << c.share;
    }
    Grid *list = grid();
    list->setColumns(columns);
    list->setLocked(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Amounts only for those who may see them.
    if (!UserHasRight(QStringLiteral("ShowDollar")))
        list->setColumnHidden(columns.size() - 1, true);
    ShareColumnWidths(list, shares);
    connect(ui->cmdCreateNew, &QPushButton::clicked, this, &frmItemCreateRecord::cmdCreateNew_Click);
    connect(ui->cmdCreateSelect, &QPushButton::clicked, this, &frmItemCreateRecord::cmdCreateSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmItemCreateRecord::cmdCancel_Click);
    // A double click on a listed record picks it, as Use Selected does.
    connect(list, &QAbstractItemView::doubleClicked, this, [this] { cmdCreateSelect_Click(); });
}

frmItemCreateRecord::~frmItemCreateRecord() = default;

Grid *frmItemCreateRecord::grid() const {
    return ui->sprJob;
}

void frmItemCreateRecord::loadList() {
    QSqlQuery query(MainDatabase());
    QString error;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = SelectEarlierRecords(query, MainDatabase(), m_kind, m_part, &error);
    if (read)
        grid()->loadRows(query, EarlierKeyField());
    QGuiApplication::restoreOverrideCursor();
    if (!read)
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    if (grid()->rowCount() > 0)
        grid()->setCurrentCell(0, 0);
    // Nothing to copy: the user starts a new one or cancels.
    ui->cmdCreateSelect->setEnabled(grid()->rowCount() > 0);
}

void frmItemCreateRecord::startUp() {
    loadList();
    exec();
}

qint64 frmItemCreateRecord::selectedNumber() const {
    const Grid *list = grid();
    if (list->rowCount() == 0)
        return 0;
    const int row = list->currentRow();
    return list->rowKey(row >= 0 && row < list->rowCount() ? row : 0);
}

void frmItemCreateRecord::cmdCreateNew_Click() {
    QWidget *opener = parentWidget();
    const CreateKind kind = m_kind;
    const ItemPart part = m_part;
    accept();
    StartNewRecord(kind, part, opener);
}

void frmItemCreateRecord::cmdCreateSelect_Click() {
    const qint64 number = selectedNumber();
    if (number == 0)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const CopyOutcome copied = m_kind == CreateKind::Job
                                   ? CopyJob(MainDatabase(), number, QDate::currentDate())
                                   : CopyEstimate(MainDatabase(), number, QDate::currentDate());
    QGuiApplication::restoreOverrideCursor();
    if (!copied.done()) {
        ShowMessage(copied.message,
                    copied.status == CopyOutcome::Failed ? QMessageBox::Critical : QMessageBox::Warning,
                    QMessageBox::Ok, windowTitle());
        if (copied.status == CopyOutcome::Missing)
            loadList();
        return;
    }
    m_created = copied.number;
    QWidget *opener = parentWidget();
    accept();
    ShowCopiedRecord(m_kind, copied.number, opener);
}

void frmItemCreateRecord::cmdCancel_Click() {
    reject();
}

void StartNewRecord(CreateKind kind, const ItemPart &part, QWidget *parent) {
    QPointer<QWidget> window = OpenWindow(RecordWindowOf(kind), parent);
    auto *record = qobject_cast<RecordWindow *>(window.data());
    if (!record)
        return; // it said why it did not open
    if (record->mode() == FormMode::Browse)
        press(record, "cmdNew");
    // The user may have abandoned the new record: the record shown keeps its own part.
    if (!window || record->mode() == FormMode::Browse)
        return;
    for (const auto &[box, text] :
         {std::pair{"txtPartno", part.partNo}, std::pair{"txtDescription", part.description}})
        if (auto *edit = record->findChild<QLineEdit *>(QLatin1String(box)))
            edit->setText(text);
    record->markDirty();
}

void ShowCopiedRecord(CreateKind kind, qint64 number, QWidget *parent) {
    const QString name = RecordWindowOf(kind);
    // Asked before anything of the window is called: opening it would load it.
    if (auto *open = qobject_cast<RecordWindow *>(WindowRegistry::instance().find(name));
        open && open->mode() != FormMode::Browse) {
        OpenWindow(name, parent); // to the front, on the record being worked on
        ShowMessage(CopiedNotShownMessage(kind, number), QMessageBox::Information, QMessageBox::Ok, kTitle);
        return;
    }
    QPointer<QWidget> window = OpenWindow(name, parent);
    RecordTarget *target = window ? AsRecordTarget(window) : nullptr;
    if (!target)
        return; // it said why it did not open
    if (!target->goToRecord(number)) {
        // The window's list leaves it out: the number is still told.
        ShowMessage(QStringLiteral("New %1 No. %2 has been created.").arg(RecordModuleOf(kind)).arg(number),
                    QMessageBox::Information, QMessageBox::Ok, kTitle);
        return;
    }
    press(window, "cmdEdit");
}
