#pragma once

#include "StockMoves.h"

#include <QDialog>
#include <QList>

#include <memory>
#include <optional>

namespace Ui {
class frmItemReStockPOMulti;
}

// "Select Correct Item": a received line whose part number and description match several inventory
// items is stocked into the one the user picks among them. The question comes first, the list
// second; the stock-in is written only after the list has closed, so no write waits on the user.
// A plain QDialog: a pick from a list, nothing of a record to add or edit.
class frmItemReStockPOMulti : public QDialog {
    Q_OBJECT
public:
    explicit frmItemReStockPOMulti(QWidget *parent = nullptr);
    ~frmItemReStockPOMulti() override;

    // The receiving's chooser: asks, lists the matching items (their IDs) and stocks the receipt
    // into the one picked (its 'PO' row, the quantity added, the receipt marked stocked). True when
    // it stocked; false when the user cancelled or the stock-in was refused (said).
    bool startUp(const ReceivedLine &line, const QList<qint64> &items);

    // The question and the pick alone, for an opener that writes the stock-in itself: the item
    // chosen; nullopt when the user cancelled either, or the list could not be read (said).
    std::optional<qint64> chooseItem(const QList<qint64> &items);

    // The frame's caption: "1 Item Found", "3 Items Found".
    static QString FoundCaption(int count);
    // "Multiple Inventory items were found ...": OK picks from the list, Cancel moves on.
    static QString ChooseQuestion();

    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    // Lists the items; false (said) when a read failed.
    bool loadItems(const QList<qint64> &items);

    std::unique_ptr<Ui::frmItemReStockPOMulti> ui;
    std::optional<qint64> m_chosen;
};
