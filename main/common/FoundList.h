#pragma once

#include "FindSearch.h"
#include "Grid.h"

#include <QDialog>
#include <QMessageBox>
#include <QPoint>
#include <QSize>
#include <memory>

class ListQueryModel;
class QKeyEvent;
class QResizeEvent;

namespace Ui {
class FoundList;
}

// Fills a read-only grid with the rows a list model has read, each with its key: the model's shown
// columns, named by `fields` in their order, go into the grid's columns of those names; a field the
// grid has no column for goes with the row (Grid::rowData). Returns the rows. The found lists, and
// the windows that show a list of the base in a Grid of their own, fill their grids so.
int LoadFoundRows(Grid *grid, const ListQueryModel &found, const QStringList &fields);

// One column of a found list. Widths share w = grid width - 480 twips: a column with a share gets
// w x share; the last column gets what is left of w less FoundListSetup::lastColumnAllowance.
struct FoundColumn {
    QString field;      // the table's column it shows
    QString header;     // "Cust. #"
    double share = 0.0; // of w; unused for the last column
    GridType type = GridType::Text;
};

// What makes one found list: names, texts, size and layout (in twips, 1/1440 inch, converted
// with the screen's resolution), the columns, and where a chosen record goes.
struct FoundListSetup {
    QString windowName; // the window's objectName: "frmCustFound"
    QString caption;    // "Customer Found"
    QString gridName;   // the grid's objectName: "sprCustFound"
    QList<FoundColumn> columns;

    // The outer size it opens with, and its layout whenever its size changes: the grid at
    // gridTopLeft, as wide as the window less gridWidthAllowance and as high as the window less
    // gridHeightAllowance; the two buttons gap apart below it, centred on the window's middle.
    QSize size{6500, 3300};
    QPoint gridTopLeft{50, 50};
    int gridWidthAllowance = 200;
    int gridHeightAllowance = 1000;
    int buttonGap = 100;
    int rowHeaderWidth = 225; // at least, so that the numbers fit; 0 keeps the grid's own
    int lastColumnAllowance = 35;

    QString selectText = QStringLiteral("&Select");
    QString cancelText = QStringLiteral("&Cancel");
    bool selectIsDefault = true; // otherwise the window has no default button

    // Told when the search found nothing.
    QString emptyText = QStringLiteral("No Matching Records Found!");
    QString emptyTitle = QStringLiteral("Empty Results!");
    QMessageBox::Icon emptyIcon = QMessageBox::Warning;

    // The record window (by its catalogue name) that Select moves through goToRecord; empty: the
    // choice only goes out through recordChosen.
    QString recordWindow;
    // Told (information icon) instead of moving it when the chosen row has gone since the search.
    QString missingText;
};

// A modal list of the rows a search found, for choosing one: the first user of the list-and-query
// base, whose model (ListQueryModel) reads the rows of the search's criteria; they show in a Grid,
// which the lists built on it fill and read by cell. Rows are chosen by their key, and
// the record window is moved only after the row has been read again: the list is what the
// database held when it was searched, not what it holds now. Escape does nothing; the close box
// and Cancel close the list without a choice. Nothing is written.
// Stands on the list-and-query base (ListQueryModel) inside a modal QDialog, as a row is chosen in
// it.
class FoundList : public QDialog {
    Q_OBJECT
public:
    explicit FoundList(FoundListSetup setup, QWidget *parent = nullptr);
    ~FoundList() override;

    // Runs the search and fills the list. False when nothing matched (after showing the
    // empty text) or the search failed (after saying why); the list is then not to be shown.
    bool search(const FindQuery &query);
    // Shows the list modally; returns when it has closed.
    int startUp();

    // After Select: the key of the chosen row; 0 when none was chosen.
    qint64 ChosenKey = 0;

    Grid *grid() const;
    const FoundListSetup &setup() const { return m_setup; }

    void cmdSelect_Click();
    void cmdCancel_Click();
    // A double-click on a listed row chooses it, as Select does.
    void grid_DblClick(int row);

signals:
    // A row was chosen and the list has closed; sent before the record window is moved.
    void recordChosen(qint64 key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Resize();
    void choose(int row);
    int pixels(int twips) const;
    int twips(int pixels) const;

    std::unique_ptr<Ui::FoundList> ui;
    FoundListSetup m_setup;
    QString m_table;
    QString m_keyField;
    bool m_placed = false;
};
