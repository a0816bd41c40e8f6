#pragma once

#include "ImportExportWindow.h"
#include "StaffTermsExchange.h"

// The member windows of the exchange base over the employees and the payment terms.
class StaffTermsExchangeWindow : public ImportExportWindow {
    Q_OBJECT
protected:
    StaffTermsExchangeWindow(StaffTermsList list, QWidget *parent);

    ExportReport exportTicked(int listRows, const QList<qint64> &ticked) override;
    ImportReport importTicked(const QList<ImportRow> &rows) override;
    bool queryImport(QList<ImportRow> *rows) override;
    ExchangeMessage writeFlags(const QList<SentFlag> &changed) override;

private:
    StaffTermsList m_list;
};

// Stands on StaffTermsExchangeWindow, an ImportExportWindow.
class frmImportEmployee : public StaffTermsExchangeWindow {
    Q_OBJECT
public:
    explicit frmImportEmployee(QWidget *parent = nullptr)
        : StaffTermsExchangeWindow(StaffTermsList::Employees, parent) {}
};

// Stands on StaffTermsExchangeWindow, an ImportExportWindow.
class frmImportTerm : public StaffTermsExchangeWindow {
    Q_OBJECT
public:
    explicit frmImportTerm(QWidget *parent = nullptr)
        : StaffTermsExchangeWindow(StaffTermsList::Terms, parent) {}
};
