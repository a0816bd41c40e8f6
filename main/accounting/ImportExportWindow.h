#pragma once

#include "NameExchange.h"
#include "QbxmlExchange.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <memory>

class Grid;
namespace Ui {
class ImportExportWindow;
}

// The three-tab window through which records go between the shop and the accounting package:
// "Import" lists what the package holds and the shop lacks, "Export" the records not sent yet,
// "Export Management" every record with its sent flag. The tab lists, their ticks, select all and
// none, Refresh, Update Records and Close are here; what a list holds and how its rows travel is
// the member window's (exportTicked, importTicked, queryImport, writeFlags).
// Stands on a plain QWidget: lists to tick and send to the package, with no record modes.
class ImportExportWindow : public QWidget {
    Q_OBJECT
public:
    ~ImportExportWindow() override;

    // Reads the lists and asks the package for its records. False when the package could not be
    // reached (the user has been told): the window is then not to be shown.
    bool startUp();

    Grid *exportList() const;
    Grid *importList() const;
    Grid *manageList() const;
    QbxmlExchange &exchange() { return m_exchange; }

    // The button handlers, by their controls' names.
    void cmdExport_Click();
    void Command3_Click(); // Import Selected
    void UpdateRecords_Click();
    void Refresh_Click();

protected:
    struct Setup {
        QString name;    // objectName
        QString caption; // window title
        QString frameCaption;
        QString keyField; // CustID
        QString keyCaption;
        QString nameField = QStringLiteral("Company"); // the lists' column of the shown name
        QString nameCaption;
        bool keyHidden = false; // the key only travels with the row
        QString exportSql;
        QString manageSql;
        QStringList importCaptions; // from the tick column on
        int importShown = 2;        // the import list's columns for the user: the tick and the name
        QString updateButton;       // objectName of Update Records
        QString closeButton;        // objectName of the management tab's Close
        ExchangeWindow exchange;
        bool recentres = false; // centres itself again on the main window after a resize
    };
    ImportExportWindow(const Setup &setup, QWidget *parent);

    // Sends the ticked rows of the export list (keys in order) of a list of listRows rows.
    virtual ExportReport exportTicked(int listRows, const QList<qint64> &ticked) = 0;
    // Imports the ticked rows of the import list.
    virtual ImportReport importTicked(const QList<ImportRow> &rows) = 0;
    // Asks the package for its records; false when it could not be reached.
    virtual bool queryImport(QList<ImportRow> *rows) = 0;
    virtual ExchangeMessage writeFlags(const QList<SentFlag> &changed) = 0;

    // Shows a box of the run over this window with the normal pointer.
    bool ask(const ExchangeMessage &message);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void readExportList();
    void readManageList();
    bool readImportList();
    void fillImportList(const QList<ImportRow> &rows);
    static void tickAll(Grid *grid, bool ticked);
    // Centres the window's frame in the main window's work area.
    void centre();

    std::unique_ptr<Ui::ImportExportWindow> ui;
    Setup m_setup;
    QbxmlExchange m_exchange;
    bool m_centred = false;
};

// The member windows over the customer and vendor lists.
// Stands on ImportExportWindow.
class NameExchangeWindow : public ImportExportWindow {
    Q_OBJECT
protected:
    NameExchangeWindow(NameList list, QWidget *parent);

    ExportReport exportTicked(int listRows, const QList<qint64> &ticked) override;
    ImportReport importTicked(const QList<ImportRow> &rows) override;
    bool queryImport(QList<ImportRow> *rows) override;
    ExchangeMessage writeFlags(const QList<SentFlag> &changed) override;

private:
    NameList m_list;
};

// Stands on NameExchangeWindow.
class frmImportCustomer : public NameExchangeWindow {
    Q_OBJECT
public:
    explicit frmImportCustomer(QWidget *parent = nullptr) : NameExchangeWindow(NameList::Customers, parent) {}
};

// Stands on NameExchangeWindow.
class frmImportVendor : public NameExchangeWindow {
    Q_OBJECT
public:
    explicit frmImportVendor(QWidget *parent = nullptr) : NameExchangeWindow(NameList::Vendors, parent) {}
};
