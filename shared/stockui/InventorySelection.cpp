#include "InventorySelection.h"

#include "TreeKeys.h"

qint64 InventorySelection::parentId() const {
    if (parentKey.isEmpty())
        return 0;
    return FolderKeyId(parentKey).value_or(0);
}

bool InventorySelection::rowIsFolder() const {
    return rowKey.startsWith(u'f');
}

bool InventorySelection::rowIsItem() const {
    return rowKey.startsWith(u'i');
}

std::optional<qint64> InventorySelection::rowId() const {
    if (rowKey.isEmpty())
        return std::nullopt;
    return KeyId(rowKey);
}
