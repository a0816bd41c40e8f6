#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The keys by which the folder trees and the lists beside them name their nodes and rows: the
// root of a tree is "x0", a folder's node "C" and its ID, a folder's row in a list "f" and its
// ID, an item's row "i" and its ID. Windows hand these keys to one another (the current folder,
// the selected row), so they are made and read here only.

inline constexpr QStringView kRootKey = u"x0";

// "C" + id, or the root's key for 0.
QString FolderNodeKey(qint64 folderId);
// "f" + id and "i" + id.
QString FolderRowKey(qint64 folderId);
QString ItemRowKey(qint64 itemId);

// The ID a key stands for: 0 for the root, the number after the letter of a folder node, folder
// row or item row. nullopt for anything else: an empty text, another letter, a number that is
// missing, signed, zero, padded with zeros or beyond 64 bits, or trailing text. Each ID thus has
// exactly one key, and keys compare as their IDs do.
std::optional<qint64> KeyId(QStringView key);

// The same for the keys of tree nodes only ("x0" and "C" + id): the folder a node stands for,
// 0 for the root.
std::optional<qint64> FolderKeyId(QStringView key);
