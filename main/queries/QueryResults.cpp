#include "QueryResults.h"

#include "ColumnFit.h"
#include "FindSearch.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Money.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTwipsPerInch = 1440;

// An amount as the user's locale writes money (the stored value as read, unrounded beyond cents).
class MoneyColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override {
        if (value.isNull())
            return {};
        return Money::fromSql(value).formatNumber(2, locale);
    }
};

// A number that names a row, as its digits alone (no group separators), as it is typed and printed.
class DigitsColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override {
        bool whole = false;
        const qlonglong number = value.toLongLong(&whole);
        return whole ? QString::number(number) : QStyledItemDelegate::displayText(value, locale);
    }
};

ListQuerySetup setupOf(const QueryDescription &query) {
    ListQuerySetup setup;
    setup.windowName = query.resultsName;
    setup.caption = query.resultsCaption;
    setup.viewName = query.gridName;
    for (const QueryColumn &column : query.columns)
        setup.headers << column.header;
    std::function<void(QWidget *)> beforeMove;
    // The job window finds a shipped job only while it lists all jobs; it is not linked here, so
    // it is asked by name.
    if (query.recordWindow == u"frmJob")
        beforeMove = [](QWidget *window) { QMetaObject::invokeMethod(window, "optShow_Click", Q_ARG(int, 1)); };
    setup.record = RecordOpening(query.recordWindow, query.lockModule, beforeMove, query.lockTitle);
    return setup;
}

QPushButton *button(const QString &text, const QString &name, QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

QueryResults::QueryResults(const QueryDescription &query, QWidget *parent)
    : ListQueryWindow(setupOf(query), parent), m_query(query), m_frame(new QGroupBox(this)),
      m_picker(new QComboBox(this)), m_description(new QLabel(this)),
      m_printSelected(button(QStringLiteral("Report S&elected"), QStringLiteral("cmdPrintSel"), this)),
      m_printShown(button(QStringLiteral("Report &Shown"), QStringLiteral("cmdPrintScr"), this)) {
    // The base's own buttons give way to the four of a query's results.
    printButton()->hide();
    closeButton()->hide();
    delete layout();

    m_frame->setObjectName(query.frameName);
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addWidget(view());

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Frame1"));
    m_picker->setObjectName(QStringLiteral("dbcReport"));
    m_picker->setMinimumWidth(220);
    m_description->setObjectName(QStringLiteral("lbldesc"));
    m_description->setMinimumWidth(260);
    auto *redo = button(QStringLiteral("&Redo"), QStringLiteral("cmdRedo"), panel);
    auto *done = button(QStringLiteral("Do&ne"), QStringLiteral("cmdCancel"), panel);
    // "Report &Shown" is what Enter does; Escape closes (see keyPressEvent of the base's frame).
    m_printShown->setDefault(true);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(m_picker);
    panelLayout->addWidget(m_description, 1);
    panelLayout->addWidget(m_printSelected);
    panelLayout->addWidget(m_printShown);
    panelLayout->addWidget(redo);
    panelLayout->addWidget(done);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame, 1);
    layout->addWidget(panel);

    m_printSelected->setEnabled(false);
    m_printShown->setEnabled(false);
    view()->viewport()->installEventFilter(this);
    connect(m_picker, &QComboBox::currentIndexChanged, this, &QueryResults::dbcReport_Change);
    connect(m_printShown, &QPushButton::clicked, this, &QueryResults::cmdPrintScr_Click);
    connect(m_printSelected, &QPushButton::clicked, this, &QueryResults::cmdPrintSel_Click);
    connect(redo, &QPushButton::clicked, this, &QueryResults::cmdRedo_Click);
    connect(done, &QPushButton::clicked, this, &QWidget::close);
    // The count of a list that is still being read comes once it is whole.
    connect(this, &ListQueryWindow::loaded, this,
            [this](int rows) { m_frame->setTitle(CountCaptionText(m_query.count, rows)); });
}

QueryResults::~QueryResults() = default;

void QueryResults::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        const int dpiX = std::max(1, logicalDpiX());
        const int dpiY = std::max(1, logicalDpiY());
        OpenInWorkspace(this, QSize(m_query.size.width() * dpiX / kTwipsPerInch,
                                    m_query.size.height() * dpiY / kTwipsPerInch));
    }
    ListQueryWindow::showEvent(event);
}

bool QueryResults::eventFilter(QObject *watched, QEvent *event) {
    // The grid's own area, once resized (a scroll bar or the row numbers come and go too).
    if (watched == view()->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return ListQueryWindow::eventFilter(watched, event);
}

void QueryResults::fitColumns() {
    const int width = view()->viewport()->width();
    if (width <= 0 || model()->columnCount() < m_query.columns.size())
        return;
    // Every column shows its caption and its values whole: its share of the width when that is
    // more, else what they need. The first column without a share, or else the last one shown,
    // takes whatever width is left over.
    const ColumnFit *fit = ColumnFit::of(view());
    const auto needed = [fit](int c) { return fit ? fit->neededWidth(c) : 0; };
    int used = 0;
    int rest = -1;
    int last = -1;
    for (int c = 0; c < m_query.columns.size(); ++c) {
        const QueryColumn &column = m_query.columns[c];
        if (column.hidden)
            continue;
        last = c;
        if (column.share <= 0 && rest < 0) {
            rest = c;
            continue;
        }
        view()->setColumnWidth(c, std::max(column.share > 0 ? int(width * column.share) : 0, needed(c)));
        used += view()->columnWidth(c);
    }
    constexpr int kLeast = 60;
    if (rest >= 0)
        view()->setColumnWidth(rest, std::max({kLeast, needed(rest), width - used}));
    else if (last >= 0 && used < width)
        view()->setColumnWidth(last, view()->columnWidth(last) + width - used);
}

void QueryResults::widenForColumns() {
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    const ColumnFit *fit = ColumnFit::of(view());
    if (!frame || !fit || model()->columnCount() < m_query.columns.size())
        return;
    int needed = 0;
    for (int c = 0; c < m_query.columns.size(); ++c)
        if (!m_query.columns[c].hidden)
            needed += fit->neededWidth(c);
    const int missing = needed - view()->viewport()->width();
    if (missing > 0)
        OpenInWorkspace(this, frame->size() + QSize(missing, 0));
}

void QueryResults::loadReports() {
    QString error;
    const std::optional<QList<QueryReport>> reports = 
        m_query.reportModulePattern.isEmpty()
            ? ReadQueryReports(MainDatabase(), m_query.reportModule, &error)
            : ReadQueryReports(MainDatabase(), m_query.reportModulePattern, &error, true);
    {
        const QSignalBlocker quiet(m_picker);
        m_picker->clear();
        m_reports = reports.value_or(QList<QueryReport>());
        for (const QueryReport &report : std::as_const(m_reports))
            m_picker->addItem(report.name, QVariant(qlonglong(report.id)));
        m_picker->setCurrentIndex(-1);
    }
    dbcReport_Change();
    if (!reports) {
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    const int preset = DefaultQueryReport(m_reports, m_query.reportModule);
    if (preset < 0) {
        ShowMessage(QStringLiteral("You do not have a Default Report specified for this Module or the Default "
                                   "Report is missing!"),
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("No Default Report"));
        return;
    }
    m_picker->setCurrentIndex(preset);
}

bool QueryResults::startUp(const QueryStatement &statement, const QString &formula) {
    loadReports();
    m_formula = formula;
    m_frame->setTitle(QString());
    bool listed = false;
    {
        WaitCursor wait;
        const QueryStatement list = ResultsStatement(m_query, statement);
        listed = ListQueryWindow::startUp(ReadyStatement{list.sql, list.values, int(m_query.columns.size())}, formula,
                                          ListQueryModel::Loading::AtOnce);
    }
    showColumns();
    if (listed && model()->rowCount() > 0)
        return true;
    if (listed && !m_query.testsBeforeOpening)
        ShowMessage(QStringLiteral("No Records satisfy your Criteria!"), QMessageBox::NoIcon, QMessageBox::Ok,
                    QStringLiteral("No Records Found"));
    // Nothing to show, or the rows could not be read (said already): the window goes.
    close();
    return false;
}

void QueryResults::startUp(const QList<ListQueryModel::GivenRow> &rows) {
    loadReports();
    m_formula.clear();
    m_frame->setTitle(QString());
    ListQueryWindow::startUp(rows, int(m_query.columns.size()), QString());
    showColumns();
}

void QueryResults::showColumns() {
    // The view knows its columns once the rows are there.
    for (int c = 0; c < m_query.columns.size(); ++c) {
        view()->setColumnHidden(c, m_query.columns[c].hidden);
        if (m_query.columns[c].money && !view()->itemDelegateForColumn(c))
            view()->setItemDelegateForColumn(c, new MoneyColumn(view()));
        if (m_query.columns[c].digits && !view()->itemDelegateForColumn(c))
            view()->setItemDelegateForColumn(c, new DigitsColumn(view()));
    }
    widenForColumns();
    fitColumns();
}

void QueryResults::dbcReport_Change() {
    const int index = m_picker->currentIndex();
    const bool chosen = index >= 0 && index < m_reports.size() && !m_picker->currentText().trimmed().isEmpty();
    m_description->setText(chosen ? m_reports[index].description : QString());
    m_printSelected->setEnabled(chosen);
    m_printShown->setEnabled(chosen);
}

QString QueryResults::rowsFormula(const QList<int> &rows) const {
    QList<QVariant> keys, keyless;
    for (const int row : rows) {
        keys << model()->key(row);
        keyless << (m_query.keylessColumn >= 0 ? model()->index(row, m_query.keylessColumn).data() : QVariant());
    }
    return ListedRowsFormula(m_query, keys, keyless);
}

QString QueryResults::selectedFormula() const {
    QList<int> rows;
    for (const QModelIndex &index : view()->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rowsFormula(rows);
}

void QueryResults::print(const QString &formula, const QString &title) {
    const int index = m_picker->currentIndex();
    if (index < 0 || index >= m_reports.size())
        return;
    WaitCursor wait;
    // The report is the one picked, by its row, read again now: its file may have been changed.
    QString error;
    const std::optional<QString> file = QueryReportFile(MainDatabase(), m_reports[index].id, &error);
    if (!file) {
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    previewReport(*file, reportFormula(m_reports[index], formula), title);
}

QString QueryResults::reportFormula(const QueryReport &, const QString &formula) const {
    return formula;
}

void QueryResults::cmdPrintScr_Click() {
    if (!m_query.printsRowKeys) {
        print(m_formula, m_query.shownTitle);
        return;
    }
    QList<int> rows;
    for (int row = 0; row < model()->rowCount(); ++row)
        rows << row;
    // An empty formula would print every line there is.
    const QString formula = rowsFormula(rows);
    if (formula.isEmpty()) {
        ShowMessage(setup().nothingToPrintText, QMessageBox::Warning, QMessageBox::Ok, setup().nothingToPrintTitle);
        return;
    }
    print(formula, m_query.shownTitle);
}

void QueryResults::cmdPrintSel_Click() {
    const QString formula = selectedFormula();
    if (formula.isEmpty()) {
        ShowMessage(QStringLiteral("No Records Selected!"),
                    m_query.noSelectionIsInformation ? QMessageBox::Information : QMessageBox::Warning,
                    QMessageBox::Ok, m_query.noSelectionTitle);
        return;
    }
    print(formula, QStringLiteral("Selected Records"));
}

void QueryResults::cmdRedo_Click() {
    QWidget *opener = parentWidget() ? parentWidget()->window() : nullptr;
    close();
    openBuilder(opener);
}

void QueryResults::openBuilder(QWidget *opener) {
    OpenWindow(m_query.builderName, opener);
}

RecordOpened QueryResults::openRecord(int row) {
    if (m_query.recordWindow.isEmpty() || row < 0 || row >= model()->rowCount())
        return RecordOpened::NotMoved;
    qint64 key = model()->rowKey(row);
    RecordOpened opened = RecordOpened::NotMoved;
    if (m_query.recordColumn >= 0) {
        // The record is another column's (the order of a line).
        const QVariant value = model()->value(row, m_query.recordColumn);
        if (m_query.recordKeyIsText) {
            if (value.toString().isEmpty())
                return RecordOpened::NotMoved;
            opened = OpenRecordIn(setup().record, value.toString(), this);
            if (opened == RecordOpened::Moved)
                close();
            return opened;
        }
        bool number = false;
        key = value.toLongLong(&number);
        if (!number)
            return RecordOpened::NotMoved;
        opened = OpenRecordIn(setup().record, key, this);
    } else {
        opened = ListQueryWindow::openRecord(row);
    }
    if (opened == RecordOpened::Moved) {
        close();
        return opened;
    }
    if (opened != RecordOpened::NotMoved)
        return opened;
    // The list stays; a record deleted since the query ran is told.
    QString error;
    const std::optional<bool> exists = RecordExists(m_query.table, m_query.keyColumn, key, &error);
    if (!exists)
        ShowMessage(error, QMessageBox::Critical);
    else if (!*exists)
        ShowMessage(QStringLiteral("This record is no longer in the database."), QMessageBox::Information,
                    QMessageBox::Ok, m_query.resultsCaption);
    return opened;
}
