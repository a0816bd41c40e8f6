#include "ListQueryWindow.h"

#include "ColumnFit.h"
#include "MessageBox.h"
#include "ReportPreview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

QString StoredNumberColumn::displayText(const QVariant &value, const QLocale &locale) const {
    return value.isNull() ? QString() : locale.toString(value.toDouble(), 'g', 15);
}

ListQueryWindow::ListQueryWindow(ListQuerySetup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_model(new ListQueryModel(this)), m_view(new QTableView(this)),
      m_print(new QPushButton(QStringLiteral("&Print"), this)), m_close(new QPushButton(QStringLiteral("Do&ne"), this)) {
    setObjectName(m_setup.windowName);
    setWindowTitle(m_setup.caption);
    m_model->setHeaders(m_setup.headers);

    m_view->setObjectName(m_setup.viewName);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->verticalHeader()->setDefaultSectionSize(20);
    for (const int column : std::as_const(m_setup.numberColumns))
        m_view->setItemDelegateForColumn(column, new StoredNumberColumn(m_view));
    // Each column shows its heading and its values whole as the rows come in.
    ColumnFit::install(m_view);
    // The sort is the database's: a click on a heading reads the rows again in that order.
    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // The heading turns its indicator on a click (a first click going up, see the model's
    // initial sort order, a second on the same heading going down); the rows follow it.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        if (column != m_model->sortColumn() || order != m_model->sortOrder())
            sortBy(column, order);
    });
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { openRecord(index.row()); });

    m_print->setObjectName(QStringLiteral("cmdPrint"));
    m_print->setAutoDefault(false);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setAutoDefault(false);
    connect(m_print, &QPushButton::clicked, this, &ListQueryWindow::cmdPrint_Click);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttons);

    // Zero: a slice each time the events waiting have been handled.
    m_loader.setInterval(0);
    connect(&m_loader, &QTimer::timeout, this, &ListQueryWindow::readSlice);
    connect(m_model, &ListQueryModel::loadFinished, this, [this](int rows) {
        m_loader.stop();
        emit loaded(rows);
    });
    connect(m_model, &ListQueryModel::loadFailed, this, [this](const QString &error) {
        m_loader.stop();
        ShowMessage(error, QMessageBox::Critical);
    });
}

ListQueryWindow::~ListQueryWindow() = default;

bool ListQueryWindow::startUp(const FindQuery &query) {
    m_loader.stop();
    m_formula = query.criteria.toFormula();
    const QSignalBlocker quiet(m_view->horizontalHeader());
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    if (!m_formula || !m_model->setQuery(query, ListQueryModel::Loading::InSlices)) {
        const QString error = m_formula ? m_model->error() : query.criteria.error();
        m_formula.reset();
        ShowMessage(error, QMessageBox::Critical);
        return false;
    }
    if (!m_model->isComplete())
        m_loader.start();
    return true;
}

bool ListQueryWindow::startUp(const ReadyStatement &statement, const QString &formula,
                              ListQueryModel::Loading loading) {
    m_loader.stop();
    m_formula = formula;
    const QSignalBlocker quiet(m_view->horizontalHeader());
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->horizontalHeader()->setSortIndicatorShown(statement.sorts());
    m_view->horizontalHeader()->setSectionsClickable(statement.sorts());
    if (!m_model->setStatement(statement, loading)) {
        m_formula.reset();
        ShowMessage(m_model->error(), QMessageBox::Critical);
        return false;
    }
    if (!m_model->isComplete())
        m_loader.start();
    return true;
}

void ListQueryWindow::startUp(const QList<ListQueryModel::GivenRow> &rows, int shownColumns, const QString &formula) {
    m_loader.stop();
    m_formula = formula;
    const QSignalBlocker quiet(m_view->horizontalHeader());
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->horizontalHeader()->setSortIndicatorShown(false);
    m_view->horizontalHeader()->setSectionsClickable(false);
    m_model->setRows(rows, shownColumns);
}

void ListQueryWindow::readSlice() {
    if (m_model->isComplete()) {
        m_loader.stop();
        return;
    }
    m_model->fetchFor(kSliceMs);
}

void ListQueryWindow::sortBy(int column, Qt::SortOrder order) {
    if (!m_formula || (m_model->isReadyStatement() && !m_model->sortsBy(column)))
        return;
    m_loader.stop();
    {
        const QSignalBlocker quiet(m_view->horizontalHeader());
        m_view->horizontalHeader()->setSortIndicator(column, order);
    }
    m_model->sort(column, order);
    if (!m_model->isComplete())
        m_loader.start();
}

void ListQueryWindow::cmdPrint_Click() {
    if (!m_formula || m_model->rowCount() == 0) {
        ShowMessage(m_setup.nothingToPrintText, QMessageBox::Warning, QMessageBox::Ok, m_setup.nothingToPrintTitle);
        return;
    }
    previewReport(m_setup.reportFile, *m_formula, m_setup.reportTitle);
}

void ListQueryWindow::previewReport(const QString &fileName, const QString &formula, const QString &title) {
    PreviewReport(crp1, fileName, formula, title);
}

RecordOpened ListQueryWindow::openRecord(int row) {
    if (m_setup.record.window.isEmpty() || row < 0 || row >= m_model->rowCount())
        return RecordOpened::NotMoved;
    const QVariant key = m_model->key(row);
    if (key.typeId() == QMetaType::QString)
        return OpenRecordIn(m_setup.record, key.toString(), this);
    return OpenRecordIn(m_setup.record, key.toLongLong(), this);
}
