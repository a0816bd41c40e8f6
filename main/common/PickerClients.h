#pragma once

#include "Money.h"

#include <QList>
#include <QString>
#include <QStringList>

// How a window that does not link the pickers' library uses them: it opens the picker by name
// through the window catalogue, passing itself as the parent, and implements the client below.
// The picker asks its parent what to leave out and hands the choice back before it is released.

struct PickedItems {
    QList<qint64> itemNos; // in the picker's order; empty: nothing chosen
    QStringList descriptions;
    QStringList units;
    QList<Money> unitPrices;
    bool before = false; // before the current line, else after it
};

class ItemPickerClient {
public:
    virtual ~ItemPickerClient() = default;
    // The item numbers (as text) the record holds already.
    virtual QStringList pickerExcludedItems() const = 0;
    // Called once the picker closes with a choice.
    virtual void pickerItemsChosen(const PickedItems &items) = 0;
};

struct PickedOperation {
    qint64 operNo = 0; // 0: nothing chosen
    QString description;
    QString operType;
    Money rate;
    bool defaultNotes = false;
    bool before = false;
};

class OperPickerClient {
public:
    virtual ~OperPickerClient() = default;
    virtual QStringList pickerExcludedOperations() const = 0;
    virtual void pickerOperationChosen(const PickedOperation &operation) = 0;
};
