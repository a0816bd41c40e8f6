#pragma once

#include "Grid.h"
#include "PurchaseOrderRules.h"

#include <QList>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

// The two grids that show the lines of a purchase order, or of a vendor request for quotation, row
// for row: the line grid (item number, part number, description, manufacturer, type, estimate,
// job, units, unit price, quantity, then an order's received quantity, then the total) and the
// notes grid (part number, description, delivery notes, item notes). Row n of both shows line n of
// the window's list; a deleted line stays as a hidden row, its payload "deleted" set, until the
// save. Each row's key is its line's loaded ID. The lines change through the line dialogs only, so
// every cell is read-only. The window keeps its list; these show it.
class PurchaseLineGrids {
public:
    // The line grid's columns that orders and requests share, in order; the received quantity (an
    // order's only) and the total follow.
    enum ItemColumn {
        ItemNumberCol,
        PartNumberCol,
        DescriptionCol,
        ManufacturerCol,
        TypeCol,
        EstimateCol,
        JobCol,
        UnitsCol,
        UnitPriceCol,
        QtyCol,
    };
    enum NoteColumn { NotePartCol, NoteDescriptionCol, DeliveryCol, ItemNotesCol };

    // showsReceived: the line grid has the Received column (an order's lines).
    PurchaseLineGrids(Grid *items, Grid *notes, bool showsReceived);

    // Sets both grids' columns, one whole row chosen at a time and no row numbers. A width given is
    // the least its column has (the line grid's, then the notes grid's, in column order); without
    // them the columns keep the default.
    void setColumns(const QList<int> &itemWidths = {}, const QList<int> &noteWidths = {}) const;
    // The Received column, -1 when the grid has none; the total's column.
    int receivedColumn() const { return m_showsReceived ? QtyCol + 1 : -1; }
    int totalColumn() const { return m_showsReceived ? QtyCol + 2 : QtyCol + 1; }

    // Shows line `row` of the list in that row of both grids.
    void showLine(const QList<PurchaseLine> &lines, int row) const;
    // Fills both grids with the list, one row a line.
    void showLines(const QList<PurchaseLine> &lines) const;
    // Numbers the lines that are not deleted 1, 2, 3 ... (RenumberLines) and shows the numbers.
    void renumber(QList<PurchaseLine> *lines) const;
    // The line the line grid stands on; -1 for none or a deleted one.
    int currentLine(const QList<PurchaseLine> &lines) const;
    // Puts the line grid on that line's part number.
    void setCurrentLine(int row) const;
    // No line is chosen until the user picks one.
    void clearCurrentLine() const;
    // The line taken out: it stays as a hidden row until the save, the lines still there are
    // numbered again, and no line is chosen.
    void removeLine(QList<PurchaseLine> *lines, int row) const;

    // The line buttons of a window that names them as the order and request windows do (cmdAddItem,
    // cmdEditItem, cmdDelItem, the line tab in tab1): each presses its handler, a double click on a
    // line presses Edit while Edit is enabled, and `applyButtons` sets them again whenever the tab
    // or the chosen line changes.
    template <class Window, class Form>
    void connectButtons(Window *window, Form *ui, const std::function<void()> &applyButtons) const {
        QObject::connect(ui->tab1, &QTabWidget::currentChanged, window, applyButtons);
        QObject::connect(ui->cmdAddItem, &QPushButton::clicked, window,
                         [window] { window->cmdAddItem_Click(); });
        QObject::connect(ui->cmdEditItem, &QPushButton::clicked, window,
                         [window] { window->cmdEditItem_Click(); });
        QObject::connect(ui->cmdDelItem, &QPushButton::clicked, window,
                         [window] { window->cmdDelItem_Click(); });
        QObject::connect(m_items, &Grid::currentRowChanged, window, applyButtons);
        QObject::connect(m_items, &QAbstractItemView::doubleClicked, window, [window, ui] {
            if (ui->cmdEditItem->isEnabled())
                window->cmdEditItem_Click();
        });
    }

private:
    // What a line shows in each cell of the line grid and of the notes grid, in column order.
    QVariantList itemCells(const PurchaseLine &line) const;
    static QVariantList noteCells(const PurchaseLine &line);

    Grid *m_items;
    Grid *m_notes;
    bool m_showsReceived;
};
