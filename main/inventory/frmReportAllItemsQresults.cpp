#include "frmReportAllItemsQresults.h"

#include "Globals.h"
#include "MessageBox.h"
#include "WindowCatalogue.h"

#include <QTableView>

namespace {

constexpr int kQuantityColumn = 5;

void sayNoDefault() {
    ShowMessage(QStringLiteral(
                    "You do not have a Default Report specified for this Module or the Default Report is missing!"),
                QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("No Default Report"));
}

QueryDescription itemResults() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmQueryTypeLoc");
    q.resultsName = kItemResultsWindow.toString();
    q.resultsCaption = QStringLiteral("Items Query Results");
    q.gridName = QStringLiteral("sprItemFound");
    q.frameName = QStringLiteral("fraResults");
    q.keyField = QStringLiteral("Items.ID");
    q.table = QStringLiteral("Items");
    q.keyColumn = QStringLiteral("ID");
    // The rows come in hand, so the columns read nothing; the ID is there for the report
    // selection, not to be read.
    q.columns = {{QStringLiteral("Description"), QString(), 0.0},
                 {QStringLiteral("Location"), QString(), 0.15},
                 {QStringLiteral("Type"), QString(), 0.15},
                 {QStringLiteral("Part Number"), QString(), 0.13},
                 {QStringLiteral("Manufacturer"), QString(), 0.13},
                 {QStringLiteral("Quantity"), QString(), 0.08},
                 {QStringLiteral("ID"), QString(), 0.0, true}};
    q.count = CountCaption::BlankRecords;
    q.size = QSize(12375, 4995);
    q.printsRowKeys = true;
    q.reportModule = kInventoryModule.toString();
    q.reportModulePattern = kInventoryModule.toString() + u'*';
    q.noSelectionTitle = QStringLiteral("System Message");
    q.noSelectionIsInformation = true;
    return q;
}

} // namespace

const QueryDescription &ItemResultsDescription() {
    static const QueryDescription query = itemResults();
    return query;
}

frmReportAllItemsQresults::frmReportAllItemsQresults(QWidget *parent)
    : QueryResults(ItemResultsDescription(), parent) {
    view()->setItemDelegateForColumn(kQuantityColumn, new StoredNumberColumn(view()));
}

frmReportAllItemsQresults::~frmReportAllItemsQresults() = default;

bool frmReportAllItemsQresults::startUp(const ItemResults &results) {
    m_dates = results.dates;
    QList<ListQueryModel::GivenRow> rows;
    rows.reserve(results.rows.size());
    for (const ListedItem &item : results.rows)
        rows.append({QVariant(qlonglong(item.id)),
                     {item.description, item.locationDesc, item.typeDesc, item.partNumber, item.manufacturer,
                      item.quantity.isNull() ? QVariant() : QVariant(item.quantity.toDouble()),
                      QVariant(qlonglong(item.id))}});
    QueryResults::startUp(rows);
    return DefaultQueryReport(reports(), description().reportModule) >= 0;
}

QString frmReportAllItemsQresults::reportFormula(const QueryReport &report, const QString &formula) const {
    return u'(' + formula + u')' + ItemReportDatesFormula(report.module, m_dates);
}

bool OpenItemResults(const ItemResults &results, QWidget *parent) {
    // Without a default report the window is not opened at all, and its caller stays as it was.
    QString error;
    const std::optional<QList<QueryReport>> reports =
        ReadQueryReports(MainDatabase(), ItemResultsDescription().reportModulePattern, &error, true);
    if (!reports) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
        return false;
    }
    if (DefaultQueryReport(*reports, ItemResultsDescription().reportModule) < 0) {
        sayNoDefault();
        return false;
    }
    auto *window = OpenWindow<frmReportAllItemsQresults>(kItemResultsWindow.toString(), parent);
    return window && window->startUp(results);
}
