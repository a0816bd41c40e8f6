#pragma once

#include "InventoryBrowser.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Stands in for the inventory browser in the tests of the dialogs it opens: hands out the
// selection a test sets and notes each call made on it, in order.
class FakeInventoryBrowser : public InventoryBrowser {
public:
    InventorySelection current;
    QStringList calls;
    QList<ItemEntry> added;   // the items of itemAdded
    QList<ItemEntry> changed; // the items of itemChanged
    QList<std::pair<qint64, qint64>> saved; // itemSaved: item, folder

    InventorySelection selection() const override { return current; }
    void itemAdded(const ItemEntry &item) override {
        added << item;
        calls << QStringLiteral("itemAdded %1").arg(item.id);
    }
    void itemChanged(const ItemEntry &item) override {
        changed << item;
        calls << QStringLiteral("itemChanged %1").arg(item.id);
    }
    void itemSaved(qint64 itemId, qint64 folderId) override {
        saved << std::pair{itemId, folderId};
        calls << QStringLiteral("itemSaved %1 %2").arg(itemId).arg(folderId);
    }
    void folderAdded(qint64 parentId, qint64 folderId, const QString &description) override {
        calls << QStringLiteral("folderAdded %1 %2 %3").arg(parentId).arg(folderId).arg(description);
    }
    void folderRenamed(qint64 folderId, const QString &description) override {
        calls << QStringLiteral("folderRenamed %1 %2").arg(folderId).arg(description);
    }
    void newItemPossible() override { calls << QStringLiteral("newItemPossible"); }
};
