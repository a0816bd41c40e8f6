#pragma once

#include "InventoryList.h"
#include "Money.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// One stock item as the item dialogs read and write it: the item's own fields, the checks its
// boxes must pass before a save, and the writes (a new item, possibly with its copy in the
// fixed-cost catalogue MiscItems, or an edit). No widgets: the dialogs show what these return.

inline constexpr int kItemDescriptionLength = 40;
inline constexpr int kItemPartNumberLength = 25;
inline constexpr int kItemManufacturerLength = 255;
inline constexpr qint64 kMaxItemQuantity = 2147483647;
inline constexpr Money kMaxItemPrice = Money::fromUnits(999999 * Money::UnitsPerWhole);

// The fields of an Items row that a dialog sets.
struct ItemFields {
    QString description;
    QString partNumber;
    QString manufacturer;
    QString units;
    qint64 type = 0;     // ItemTypes.ID
    qint64 location = 0; // ItemLocations.ID
    qint64 quantity = 0;
    qint64 flagQuantity = 0; // the minimum quantity; 0 is none
    Money pricePer;
};

// An item opened for editing: its fields, the quantity exactly as stored (what a later write of the
// quantity expects to find still there), and the names of its type and location folders (empty
// when a folder is gone).
struct ItemForEdit {
    qint64 id = 0;
    ItemFields fields;
    QVariant quantityRead;
    QString typeText;
    QString locationText;
};

// Reads the item for the edit dialog. A missing minimum quantity (Null) is stored as 0 on this
// item first, as opening it for editing always does. nullopt with an empty *error when there is no
// such item, with the reason when a statement failed.
std::optional<ItemForEdit> ReadItemForEdit(const QSqlDatabase &db, qint64 itemId, QString *error = nullptr);

// The folder of the tree shown that holds the item (its Type or its Location): where a new item
// made beside it goes. nullopt with an empty *error when the item is gone.
std::optional<qint64> FolderOfItem(const QSqlDatabase &db, InventoryView view, qint64 itemId,
                                   QString *error = nullptr);

// The checks of an item's boxes before a save, in the order they run; the first that fails is
// reported and its box takes the focus.
enum class ItemFieldProblem {
    None,
    LocationBlank,       // "Location may not be blank!"
    TypeBlank,           // "Tool Type may not be blank!"
    ManufacturerTooLong, // "Manufacturer may not be longer than 255 characters!"
    DescriptionBlank,    // "Description may not be blank!"
    UnitsBlank,          // "Units may not be blank!"
};

// The texts as the boxes hold them.
struct ItemFieldTexts {
    QString location;
    QString type;
    QString manufacturer;
    QString description;
    QString units;
};

ItemFieldProblem CheckItemFields(const ItemFieldTexts &texts);
QString ItemFieldMessage(ItemFieldProblem problem);

// The minimum quantity a box holds: 0 when the box is not in use (disabled) or empty, otherwise a
// whole number 0 to kMaxItemQuantity; nullopt for anything else.
std::optional<qint64> MinimumQuantityOf(const QString &text, bool inUse);
QString MinimumQuantityMessage();
// A unit price outside 0 to 999999 (or no amount at all).
QString ItemPriceMessage();

// An item lies in a type folder and a location folder, never at a tree's root (ID 0).
bool IsRootFolder(qint64 typeId, qint64 locationId);
QString RootFolderMessage();

// The question asked before a new item's description is written over the fixed-cost items that
// already hold it.
QString FixedCostOverwriteQuestion();

// How a new item reaches the fixed-cost catalogue.
enum class FixedCostCopy {
    None,         // it does not
    AddIfMissing, // one row when the description is not there yet; rows that are stay untouched
    Overwrite,    // every row of that description takes the units and price; one is added when none is
};

// How many MiscItems rows hold the description, compared as the database compares text (without
// regard to letter case). nullopt with *error when the read failed.
std::optional<qint64> FixedCostItemCount(const QSqlDatabase &db, const QString &description,
                                         QString *error = nullptr);

// Writes the fixed-cost copy of an item inside the caller's write transaction. False with *error
// when a statement failed (the caller rolls back).
bool CopyToFixedCost(const QSqlDatabase &db, const QString &description, const QString &units, Money price,
                     FixedCostCopy copy, QString *error = nullptr);

enum class ItemWrite {
    Saved,
    ItemGone,        // the item was deleted elsewhere: nothing written
    QuantityChanged, // the stock moved elsewhere since it was read: nothing written
    FolderGone,      // the type or location folder was deleted elsewhere: nothing written
    RootFolder,      // a root as type or location: nothing written
    Failed,          // a statement failed and everything was rolled back: error says why
};

struct ItemWriteOutcome {
    ItemWrite result = ItemWrite::Failed;
    qint64 itemId = 0;
    // A new item as the browser's list shows it, read inside the save.
    std::optional<ItemEntry> entry;
    // QuantityChanged: the quantity stored now, as a whole number and exactly as stored (what the
    // next write of the quantity expects to find).
    qint64 storedQuantity = 0;
    QVariant quantityStored;
    QString error;

    bool saved() const { return result == ItemWrite::Saved; }
};

// The sentence a window shows for an outcome that is not Saved.
QString ItemWriteMessage(const ItemWriteOutcome &outcome);

// A new item, its fixed-cost copy as asked, and its list entry, in one write transaction. Its ID is
// the key of its own insert.
ItemWriteOutcome InsertItem(const QSqlDatabase &db, const ItemFields &fields, FixedCostCopy copy);

// An edit of an item, in one write transaction. The quantity is written only when quantityRead is
// given, and then only while the item still holds that figure, so a stock move made elsewhere
// since the item was read is never overwritten (QuantityChanged, with the stored figure).
ItemWriteOutcome UpdateItem(const QSqlDatabase &db, qint64 itemId, const ItemFields &fields,
                            const std::optional<QVariant> &quantityRead);
