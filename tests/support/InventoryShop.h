#pragma once

#include "InventoryList.h"
#include "TestProgramFolder.h"

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QTest>

Q_DECLARE_METATYPE(InventoryView)

// The folders of a small shop, made alike in both inventory trees (types and locations) and found
// again by name: Fasteners > Nuts, Bolts. A test adds what else it needs with addFolder.
struct InventoryShop {
    QHash<QString, qint64> types, locations;

    explicit InventoryShop(const TestProgramFolder &folder) {
        addFolder(folder, QStringLiteral("Fasteners"));
        addFolder(folder, QStringLiteral("Nuts"), QStringLiteral("Fasteners"));
        addFolder(folder, QStringLiteral("Bolts"), QStringLiteral("Fasteners"));
    }

    // A folder under `parent` (empty: at the root) in both trees.
    void addFolder(const TestProgramFolder &folder, const QString &name, const QString &parent = {}) {
        for (const InventoryView view : {InventoryView::Type, InventoryView::Location}) {
            QHash<QString, qint64> &ids = view == InventoryView::Type ? types : locations;
            ids.insert(name,
                       folder.insert(QStringLiteral("INSERT INTO %1 (Description, Parent) VALUES (?, ?)")
                                         .arg(FolderTableOf(view)),
                                     {name, ids.value(parent)}, QStringLiteral("ID")));
        }
    }

    // "root" is 0, "gone" a folder that is not there.
    qint64 id(InventoryView view, const QString &name) const {
        if (name == u"root")
            return 0;
        if (name == u"gone")
            return 999999;
        return (view == InventoryView::Type ? types : locations).value(name);
    }
};

// How many folders the tree holds.
inline int FolderCount(const TestProgramFolder &folder, InventoryView view) {
    return folder.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(FolderTableOf(view))).toInt();
}

// A test's rows for a new folder and a rename in each tree: columns view and rename.
inline void AddNewAndRenameRows() {
    QTest::addColumn<InventoryView>("view");
    QTest::addColumn<bool>("rename");
    QTest::newRow("type new") << InventoryView::Type << false;
    QTest::newRow("type rename") << InventoryView::Type << true;
    QTest::newRow("location new") << InventoryView::Location << false;
    QTest::newRow("location rename") << InventoryView::Location << true;
}
