#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The rules of the assembly tree: a customer's jobs (or estimates) linked into a tree by the
// number of the record each one is a part of (AssemblyJobNo, AssemblyEstno; 0 or no value is a
// top-level record). Reading, arranging and re-linking live here; frmAssemblyInfo only shows them.

enum class AssemblyKind { Job, Estimate };

// "Job" is the job kind; any other text the estimate kind.
AssemblyKind AssemblyKindOf(const QString &kind);

// The table, its key and its parent column, as statements name them, and the texts that differ.
struct AssemblyNames {
    QString table;       // "Job" / "Estimate"
    QString keyField;    // "jobno" / "estno"
    QString parentField; // "assemblyjobno" / "assemblyestno"
    QString choiceField; // "pono" / "rfqno"
    QString choiceLabel; // "PO Number" / "RFQ Number"
    QString choiceShort; // "PO No. " / "RFQ No. "
    QString module;      // the module named in the lock message: "Job" / "Estimate"
    QString window;      // the record window moved by a click: "frmJob" / "frmEstimate"
    int helpTopic = 0;   // 9070 / 8080
};
const AssemblyNames &AssemblyNamesOf(AssemblyKind kind);

// One record as read for the tree.
struct AssemblyRecord {
    qint64 number = 0;
    QString partNo;       // empty when it has none
    qint64 parent = 0;    // 0 when it has none
    bool shipped = false; // jobs only
};

// Where one record goes: under the root (parent 0) or under the record `parent`.
struct AssemblyPlacement {
    qint64 number = 0;
    qint64 parent = 0;
    int pass = 0;       // the pass that attached it: 1 for the top level; 0 for a stray
    bool stray = false; // its parent is not shown, or it lies in (or below) a loop of links
    bool operator==(const AssemblyPlacement &) const = default;
};

// The tree as the window builds it.
struct AssemblyLayout {
    // Every record, in the order the nodes are added: the top level in reading order, then each
    // pass's attachments in reading order, then the strays under the root. Siblings therefore
    // stand in the order they were attached.
    QList<AssemblyPlacement> nodes;
    // Whether any record is at the top level. Without one the tree holds the root alone and
    // `nodes` is empty.
    bool rootFound = false;
};

// Arranges the records, read in the database's order, in passes from their parent links.
AssemblyLayout ArrangeAssembly(const QList<AssemblyRecord> &records);

// A node's key ("K" and the number), text ("12  (PN-4)") and picture (1 open, 2 shipped job,
// 3 the root); the number a key names, 0 for the root or any other key.
inline const QString kAssemblyRootKey = QStringLiteral("ROOT");
QString AssemblyNodeKey(qint64 number);
QString AssemblyNodeText(const AssemblyRecord &record);
int AssemblyPicture(AssemblyKind kind, const AssemblyRecord &record);
qint64 AssemblyKeyNumber(const QString &key);

// The customers to choose from: a blank entry first, then every customer with a company name,
// by company, each with its CustID (0 for the blank).
QList<QPair<QString, qint64>> ReadAssemblyCustomers();

// The PO (jobs) or RFQ (estimates) entries of a customer: when it has records, a blank entry,
// "ALL", then its distinct values that are not NULL, in order; empty when it
// has none.
QStringList ReadAssemblyChoices(AssemblyKind kind, qint64 custId);

// The records of the customer for the choice ("ALL": every one; otherwise those of that PO or
// RFQ number; jobs with activeOnly: those not shipped), in the database's order. An empty or
// blank choice reads nothing. False and a sentence in *error when the database fails.
bool ReadAssemblyRecords(AssemblyKind kind, qint64 custId, const QString &choice, bool activeOnly,
                         QList<AssemblyRecord> *records, QString *error = nullptr);

// Whether linking `child` under `parent` would make the child its own ancestor, judged by the
// parent chain stored in the database from `parent` up (records the window does not show
// included). A chain that loops without reaching the child ends the walk.
bool AssemblyLinkMakesLoop(AssemblyKind kind, qint64 child, qint64 parent);

// Stores `parent` (0: top level) as the child's parent. False and a sentence in *error on failure.
bool SetAssemblyParent(AssemblyKind kind, qint64 parent, qint64 child, QString *error = nullptr);

// The message and title shown when the record window is not in Browse and cannot be moved.
QString AssemblyLockedMessage(AssemblyKind kind);
QString AssemblyLockedTitle(AssemblyKind kind);
