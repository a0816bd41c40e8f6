#include "StaffTermsWindows.h"

#include "Globals.h"

StaffTermsExchangeWindow::StaffTermsExchangeWindow(StaffTermsList list, QWidget *parent)
    : ImportExportWindow(
          [list] {
              const StaffTermsTexts &t = TextsOf(list);
              const bool employees = list == StaffTermsList::Employees;
              Setup setup;
              setup.name = employees ? QStringLiteral("frmImportEmployee") : QStringLiteral("frmImportTerm");
              setup.caption = employees ? QStringLiteral("Import/Export Employees")
                                        : QStringLiteral("Import/Export Terms");
              setup.frameCaption =
                  employees ? QStringLiteral("Select Employees") : QStringLiteral("Select Terms");
              setup.keyField = t.key;
              setup.keyCaption = employees ? QStringLiteral("Employee #") : QStringLiteral("index");
              setup.keyHidden = !employees;
              setup.nameField = NameColumn(list);
              setup.nameCaption = employees ? QStringLiteral("Employee") : QStringLiteral("Description");
              setup.exportSql = ExportListSql(list);
              setup.manageSql = ManageListSql(list);
              setup.importCaptions = t.importCaptions;
              // The terms window's days are for the user too.
              setup.importShown = employees ? 2 : 3;
              // The terms window names its management tab's buttons the other way round; its Close
              // closes as the other two do.
              setup.updateButton = employees ? QStringLiteral("Command8") : QStringLiteral("Command9");
              setup.closeButton = employees ? QStringLiteral("Command9") : QStringLiteral("Command8");
              setup.exchange = t.window;
              setup.recentres = true;
              return setup;
          }(),
          parent),
      m_list(list) {}

ExportReport StaffTermsExchangeWindow::exportTicked(int listRows, const QList<qint64> &ticked) {
    return RunStaffTermsExport(MainDatabase(), exchange(), m_list, listRows, ticked,
                               [this](const ExchangeMessage &message) { return ask(message); });
}

ImportReport StaffTermsExchangeWindow::importTicked(const QList<ImportRow> &rows) {
    return RunStaffTermsImport(MainDatabase(), exchange(), m_list, rows,
                               [this](const ExchangeMessage &message) { return ask(message); });
}

bool StaffTermsExchangeWindow::queryImport(QList<ImportRow> *rows) {
    const ImportQuery query = QueryStaffTerms(MainDatabase(), exchange(), m_list);
    if (!query.sent.message.isEmpty())
        ask(query.sent.message);
    if (!query.error.isEmpty())
        ask({query.error, kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok});
    *rows = query.rows;
    return query.sent.outcome != ExchangeOutcome::Unreachable;
}

ExchangeMessage StaffTermsExchangeWindow::writeFlags(const QList<SentFlag> &changed) {
    return UpdateStaffTermsSentFlags(MainDatabase(), m_list, changed);
}
