#include "ReportEngine.h"

#include "Database.h"
#include "DateText.h"
#include "Dialect.h"
#include "Globals.h"
#include "Money.h"
#include "ReportConnection.h"
#include "ReportData.h"
#include "ReportQuery.h"
#include "ReportSlices.h"
#include "ReportStatement.h"
#include "SelectionFormula.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <kainjow/mustache.hpp>
#include <optional>
#include <string>
#include <vector>

using namespace ReportFill;
using namespace ReportSlices;


// ------------------------------------------------------------------ running a report

ReportRun RunReport(const ReportDefinition &report, const QString &formula) {
    const QSqlDatabase db = MainDatabase();
    if (!db.isOpen())
        return ReportError{ReportCode::DatabaseError, QStringLiteral("the database is not open")};

    auto allowed = allowedFields(db, report.fields);
    if (auto *error = std::get_if<ReportError>(&allowed))
        return *error;
    const auto translated = TranslateFormula(formula, std::get<QStringList>(allowed));
    if (const auto *error = std::get_if<FormulaError>(&translated))
        return ReportError{
            ReportCode::FormulaError,
            error->position >= 0
                ? QStringLiteral("%1 (at character %2)").arg(error->message).arg(error->position + 1)
                : error->message};
    const SqlCondition &condition = std::get<SqlCondition>(translated);

    // The query is checked again here, as the definition may not come from a file; the engine is
    // given the one statement the check read.
    const auto checked = CheckReportQuery(report.query);
    if (const auto *problem = std::get_if<QString>(&checked))
        return loadError(QStringLiteral("query: %1").arg(*problem));
    QString sql = std::get<ReportQuery>(checked).statement;
    const qsizetype uses = sql.count(QLatin1String("{selection}"));
    sql.replace(QLatin1String("{selection}"), QLatin1Char('(') + condition.clause + QLatin1Char(')'));
    std::unique_ptr<QueryReader> reader;
    {
        auto connection = std::make_unique<ReportConnection>(db);
        QString why;
        if (!connection->open(std::get<ReportQuery>(checked).names, &why))
            return ReportError{ReportCode::DatabaseError, why};
        auto started = EngineOf(db) == Engine::PostgreSQL
                           ? startOnServer(std::move(connection), sql, condition.values, uses)
                           : startOnSqlite(std::move(connection), sql, condition.values, uses);
        if (auto *error = std::get_if<ReportError>(&started))
            return *error;
        reader = std::move(std::get<std::unique_ptr<QueryReader>>(started));
    }
    // The first row tells whether the query runs at all, before the layout is looked at.
    QList<QList<QVariant>> values;
    if (!reader->read(1, values))
        return reader->error();
    // The rows, their values and the filled-in data are let go of once the HTML is made, and
    // the HTML in each form once the next is made: a long list holds one of them at a time.
    auto barcodes = std::make_shared<BarcodeImages>();
    std::string html;
    {
        const QList<Column> columns = reader->columns();

        QList<qsizetype> groupKeys;
        for (const QString &name : report.groupBy) {
            const qsizetype i = columnIndex(columns, name);
            if (i < 0)
                return loadError(QStringLiteral("[group]: the query has no column %1").arg(name));
            groupKeys.append(i);
        }
        // Barcodes are made only for the columns the layout asks for.
        static const QRegularExpression barcodeTag(
            QStringLiteral("barcode\\.([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)*)"));
        QList<qsizetype> barcodeColumns;
        for (auto it = barcodeTag.globalMatch(report.layout); it.hasNext();) {
            const QString name = it.next().captured(1);
            const qsizetype i = columnIndex(columns, name);
            if (i < 0)
                return loadError(
                    QStringLiteral("[layout]: barcode.%1 names no column of the query").arg(name));
            if (!barcodeColumns.contains(i))
                barcodeColumns.append(i);
        }

        // A grouped report whose layout shows nothing of the whole list but its groups is filled in
        // from its first groups while the rest of its rows are still to be read.
        const bool amountsShown = AmountsShown();
        if (fillsGroupsAsRead(report, groupKeys)) {
            if (!readFirstGroups(*reader, values, groupKeys))
                return reader->error();
            if (!reader->atEnd())
                if (auto grouped =
                        groupedRun(report, db, columns, values, groupKeys, barcodeColumns, amountsShown, &reader))
                    return grouped;
        }
        if (!reader->read(-1, values))
            return reader->error();
        reader.reset();

        // A list's rows are written without the template engine, which no barcode is (RowRecipe).
        if (barcodeColumns.isEmpty())
            if (auto sliced = slicedRun(report, db, columns, values, amountsShown))
                return sliced;
        if (auto grouped = groupedRun(report, db, columns, values, groupKeys, barcodeColumns, amountsShown, nullptr))
            return grouped;

        std::vector<Data> rows;
        rows.reserve(size_t(values.size()));
        Totals totals(columns.size());
        for (const QList<QVariant> &row : values) {
            Data data = rowData(columns, row);
            addBarcodes(data, columns, row, barcodeColumns, *barcodes);
            rows.push_back(std::move(data));
            totals.add(row);
        }

        // Rows are copied into groups only for a layout that has groups: a long list would
        // otherwise be built twice.
        static const QRegularExpression groupsTag(QStringLiteral("\\{\\{\\s*[#^/]\\s*groups\\s*\\}\\}"));
        const bool usesGroups = groupsTag.match(report.layout).hasMatch();
        const RowFlags flags(report.layout);
        Data top(Data::type::object);
        Data &groups = top["groups"];
        groups = Data(Data::type::list);
        const qsizetype rowCount = values.size();
        for (qsizetype from = 0, index = 0; usesGroups && from < rowCount; ++index) {
            qsizetype to = from + 1;
            while (to < rowCount && sameGroup(values.at(from), values.at(to), groupKeys))
                ++to;
            Totals groupTotals(columns.size());
            for (qsizetype i = from; i < to; ++i)
                groupTotals.add(values.at(i));
            Data group = rows.at(size_t(from));
            group["rows"] = listOf(rows, from, to, report.columns, flags, false);
            group.set("count", utf8(QString::number(to - from)));
            group.set("index", utf8(QString::number(index + 1)));
            group.set("first", Data(index == 0));
            group.set("last", Data(to == rowCount));
            group.set("newpage", Data(report.groupNewPage && index > 0));
            group["sum"] = groupTotals.data(columns);
            groups.push_back(group);
            from = to;
        }

        top["rows"] = listOf(rows, 0, rowCount, report.columns, flags, true);
        setReportData(top, report, db, rowCount, totals, columns, amountsShown);

        kainjow::mustache::mustache layout(utf8(MarkLayout(report.layout)));
        html = layout.render(top);
        if (!layout.is_valid())
            return loadError(
                QStringLiteral("layout: %1").arg(QString::fromStdString(layout.error_message())));
    }
    QString text = QString::fromStdString(html);
    html = std::string();
    SplitLayout blocks = SplitReportLayout(text);
    text = QString();
    return std::make_unique<RenderedReport>(report, std::move(blocks), std::move(barcodes));
}

ReportRun RunReport(const QString &fileName, const QString &formula) {
    ReportLoad loaded = LoadReport(fileName);
    if (auto *error = std::get_if<ReportError>(&loaded))
        return *error;
    return RunReport(std::get<ReportDefinition>(loaded), formula);
}
