#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class frmConfigReports;
}

// The report catalogue window: lists the reports of one report type, makes one of them
// the type's default, removes reports the system did not ship, and registers further
// report files through the import dialogs.
// Stands on a plain QWidget: a catalogue list whose commands each write at once, with no record
// modes.
class frmConfigReports : public QWidget {
    Q_OBJECT
public:
    explicit frmConfigReports(QWidget *parent = nullptr);
    ~frmConfigReports() override;

    // The report type whose reports are listed (the text of dbcRtype).
    QString reportType() const;
    // Rereads the list for the current type; the selected report stays selected while it is listed.
    void refresh();

    void dbcRtype_Click();
    void cmdDefault_Click();
    void cmdRemove_Click();
    void cmdDone_Click();
    void cmdAdd_Click();
    void Form_Resize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The grid row the commands act on, or -1 when no row is selected.
    int selectedRow() const;
    qint64 rowId(int row) const;

    std::unique_ptr<Ui::frmConfigReports> ui;
};
