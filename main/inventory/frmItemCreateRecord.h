#pragma once

#include "CreateRecordRules.h"

#include <QDialog>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace Ui {
class frmItemCreateRecord;
}
class Grid;

// The dialog that starts a job or an estimate for a stock item when earlier ones exist for the
// item's part: it lists them, and offers a blank new one in the record window with the item's part
// number and description filled in ("Create &New"), a copy of the selected one ("&Use Selected"),
// or nothing ("&Cancel"). One class serves both kinds; it is named frmItemCreateJob (list fraJob,
// grid sprJob, caption "Create Job") or frmItemCreateEst (fraEst, sprEst, "Create Estimate"). A
// plain QDialog over a Grid: it edits no record itself, it hands the choice to the record window.
class frmItemCreateRecord : public QDialog {
    Q_OBJECT
public:
    frmItemCreateRecord(CreateKind kind, const ItemPart &part, QWidget *parent = nullptr);
    ~frmItemCreateRecord() override;

    // Fills the list and shows the dialog modally; returns when it has closed. A list that cannot
    // be read shows empty, with the reason said.
    void startUp();

    // Closes the dialog, then starts a new record in the record window (StartNewRecord).
    void cmdCreateNew_Click();
    // Copies the selected record (the first listed when none was picked); on success closes the
    // dialog and shows the copy in the record window (ShowCopiedRecord). A copy that fails writes
    // nothing: the reason is said and the dialog stays open.
    void cmdCreateSelect_Click();
    void cmdCancel_Click();

    CreateKind kind() const { return m_kind; }
    // The number of the selected record: the grid's current row, else its first; 0 when it lists none.
    qint64 selectedNumber() const;
    // The number the last Use Selected made; 0 when none.
    qint64 createdNumber() const { return m_created; }

private:
    Grid *grid() const;
    void loadList();

    std::unique_ptr<Ui::frmItemCreateRecord> ui;
    CreateKind m_kind;
    ItemPart m_part;
    qint64 m_created = 0;
};

// The record window of a kind, by its catalogue name ("frmJob", "frmEstimate"), and its module's
// name in messages ("Job", "Estimate").
QString RecordWindowOf(CreateKind kind);
QString RecordModuleOf(CreateKind kind);

// A blank new record for the item's part in the record window: the window opens (its own loader
// says why when it cannot); in Browse its New button is pressed; once it is in Add or Edit (the
// user may have abandoned New) the item's part number and description go into its boxes.
void StartNewRecord(CreateKind kind, const ItemPart &part, QWidget *parent = nullptr);

// After a copy: a record window closed or browsing opens on the new record and enters Edit (its Edit
// button is pressed); one in Add or Edit stays on the record being worked on, comes to the front,
// and the new number is said.
void ShowCopiedRecord(CreateKind kind, qint64 number, QWidget *parent = nullptr);
// The text that says the new number.
QString CopiedNotShownMessage(CreateKind kind, qint64 number);
