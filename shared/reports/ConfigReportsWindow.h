#pragma once

#include <QList>
#include <QMessageBox>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include "ReportCatalogue.h"

class QComboBox;
class QTableWidget;
class QTableWidgetItem;

// How one program shows the report set-up. The office and the crib keep the catalogue by the same
// rules; they differ in what one entry of the list stands for, how the grid shows a report and how
// the window words its refusals, and each keeps what its users know.
struct ConfigReportsLook {
    // The entries of dbcRtype in order, and the one the window opens on. An entry is a report type
    // standing for every module that begins with it (ReportsOfType, with a hidden Module column in
    // the grid), or with exactModules one module compared exactly (ReportsOfModule).
    QStringList types;
    QString firstType;
    bool exactModules = false;

    // The grid's control name, the type label's, and when not empty the frame's that holds label,
    // list and grid. The list is typeListWidth wide beside the label; 0 lets it take the width.
    QString gridName;
    QString labelName;
    QString frameName;
    int typeListWidth = 0;
    // The command buttons (cmdAdd, cmdRemove, cmdDefault, cmdDone) left to right; an empty name
    // stands for a stretch.
    QStringList buttons;
    // The window keeps fixedSize (pixels) when it is set, otherwise it is at least minimumTwips.
    QSize fixedSize;
    QSize minimumTwips;

    // The widths of ID, Name, Description, OEM and Default in twips; when empty the ID is hidden and
    // Name, OEM and Default take fixed shares of the grid's width, Description the rest.
    QList<int> columnTwips;
    // OEM and Default as tick boxes, or as the words "Yes" and "No".
    bool tickCells = true;
    // Name and Description are edited in place and written as typed; otherwise the grid only reads.
    bool editInPlace = false;
    // Several rows may be selected; the commands act on the first of them.
    bool severalRows = false;

    // Refusals (nothing selected, an OEM report) show this icon; Set as Default without a selected
    // row is titled nothingSelectedTitle. Questions are titled programTitle (empty: the program's
    // own). With systemMessages database failures, and the import dialog's refusals, are titled
    // "System Message"; the import dialog then offers this list's entries as its types.
    QMessageBox::Icon refusalIcon = QMessageBox::Warning;
    QString nothingSelectedTitle;
    QString programTitle;
    bool systemMessages = false;
    // Remove refuses an OEM report before it asks (the row as listed or as stored now); otherwise
    // it asks first and the removal itself refuses.
    bool oemRefusedBeforeAsking = false;
    // The help topic F1 opens; 0 for none.
    int helpTopic = 0;
};

// The report set-up (Configure Reports): the reports of one type or module at a time, which of them
// the module prints by default, removal of reports that did not ship with the system, and the import
// of a further report file of the program folder.
// Stands on a plain QWidget: a catalogue list whose commands each write at once, with no record
// modes.
class ConfigReportsWindow : public QWidget {
    Q_OBJECT
public:
    explicit ConfigReportsWindow(const ConfigReportsLook &look, QWidget *parent = nullptr);
    ~ConfigReportsWindow() override;

    // The type or module listed (the text of dbcRtype).
    QString module() const;
    // Reads the list again; the selected report stays selected while it is listed.
    void refresh();

    void dbcRtype_Click();
    void cmdDefault_Click();
    void cmdRemove_Click();
    void cmdAdd_Click();
    void cmdDone_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void setUpGrid();
    // The shares of the grid's width, as it resizes.
    void Form_Resize();
    std::optional<QList<ReportEntry>> readReports(const QString &listed, QString *error) const;
    void fillRow(int row, const ReportEntry &report);
    QTableWidgetItem *yesNoCell(bool value) const;
    // The first selected row, or -1.
    int selectedRow() const;
    qint64 rowId(int row) const;
    void cellEdited(QTableWidgetItem *item);
    void refuse(const QString &text, const QString &title) const;
    bool confirm(const QString &question) const;
    void showError(const QString &error) const;

    const ConfigReportsLook m_look;
    QComboBox *m_types;
    QTableWidget *m_grid;
    // The rows as last read, in the grid's order.
    QList<ReportEntry> m_rows;
    bool m_filling = false;
};
