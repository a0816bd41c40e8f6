#pragma once

#include <QWidget>

class QComboBox;
class QTableWidget;
class QTableWidgetItem;

namespace Crib {

// The crib's report set-up (Reports > Configure Reports): the reports of one crib module at a time,
// which of them the module prints by default, removal of reports that did not ship with the system,
// and the import of a report file of the program folder under a module.
class frmConfigReports : public QWidget {
    Q_OBJECT
public:
    explicit frmConfigReports(QWidget *parent = nullptr);
    ~frmConfigReports() override;

    // The module listed (the text of dbcRtype).
    QString module() const;
    // Reads the module's reports again; the selected report stays selected while it is listed.
    void refresh();

    void dbcRtype_Click();
    void cmdDefault_Click();
    void cmdRemove_Click();
    void cmdAdd_Click();
    void cmdDone_Click();

private:
    int selectedRow() const;
    qint64 rowId(int row) const;
    void cellEdited(QTableWidgetItem *item);

    QComboBox *m_modules;
    QTableWidget *m_grid;
    bool m_filling = false;
};

// Opens the set-up in the main window's workspace, or brings it forward.
frmConfigReports *ShowConfigReports();

} // namespace Crib
