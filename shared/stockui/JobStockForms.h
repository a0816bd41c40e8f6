#pragma once

#include "StockInSources.h"
#include "StockMoves.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class Grid;
class ItemForm;
class Money;

// What the two programs' dialogs that stock a shipped job's parts share (the office's stock-in
// from a job and the terminal's ship window): the list of matching items to pick one from, the
// new item's boxes filled from the job, and the question that decides its fixed-cost copy. Each
// dialog keeps its own opening, the stocking employee and date it is given, and how it says a
// failure.

// The six columns of the list of items a job's parts may go into: the hidden ID, "Description",
// "Part Number", "Type", "Location" and "Quantity", for reading and picking one whole row.
enum JobStockColumn { JobStockItemId, JobStockDescription, JobStockPartNumber, JobStockType,
                      JobStockLocation, JobStockQuantity };
void SetUpJobStockGrid(Grid *grid);
// The items, each folder shown by its own name after "..\", with no row picked for the user.
void ShowJobStockItems(Grid *grid, const QList<JobStockItem> &items);
// The item of the row picked; nullopt when no row is.
std::optional<qint64> PickedJobStockItem(const Grid *grid);

// A new item's boxes as a job fills them: its description and part number (each locked when
// asked), price and quantity given; units, type and location unpicked.
void FillItemFromJob(ItemForm &form, const QString &description, const QString &partNumber, const Money &price,
                     qint64 quantity, bool descriptionLocked, bool partNumberLocked);

// How the new item reaches the fixed-cost items: None unless the box is ticked; when fixed-cost
// items of its description exist already, the user is asked whether to write over them (Yes and
// No, title "System Message"), before any write begins. nullopt with *error when the read failed.
std::optional<NewItemFixedCost> AskNewItemFixedCost(const QSqlDatabase &db, const QString &description,
                                                    bool ticked, QString *error = nullptr);
