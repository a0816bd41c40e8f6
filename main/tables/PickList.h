#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// One catalogue operation as the operation pickers list it.
struct PickEntry {
    qint64 operNo = 0;
    QString text;         // see OperationEntryText
    bool hasNote = false; // the operation has a default note (an OperNote row)
    bool useNote = false; // in the selected list: whether its default note goes along
};

// The text a picker shows for an operation: its description, then two blanks and "*oc" for an
// outside contractor's operation ("C"), five blanks for any other.
QString OperationEntryText(const QString &description, const QString &operType);

// The two lists of an operation picker: the operations still available on the left, the chosen
// ones in their order on the right, each with its highlighted entry (-1 for none). Every
// operation is in exactly one of the lists, so a choice never holds one twice. The pickers
// differ only in where a removed entry goes back to.
class PickList {
public:
    enum class Return {
        Sorted, // to its place among the available entries, ordered by text without regard to case
        AtEnd,  // to the end of the available list
    };

    explicit PickList(Return returnTo = Return::Sorted) : m_return(returnTo) {}

    // Starts over with these entries, in this order; the first of each non-empty list highlighted.
    void reset(const QList<PickEntry> &available, const QList<PickEntry> &selected = {});

    const QList<PickEntry> &available() const { return m_available; }
    const QList<PickEntry> &selected() const { return m_selected; }
    int availableCurrent() const { return m_availableCurrent; }
    int selectedCurrent() const { return m_selectedCurrent; }
    // Highlights an entry; an index outside the list highlights none.
    void setAvailableCurrent(int index);
    void setSelectedCurrent(int index);

    // Moves the highlighted available entry just below the highlighted selected one (to the top
    // when none is highlighted) and highlights it there; the available list's highlight stays at
    // the same place, or on the last entry when the removed one was the last. Its default note
    // goes along when it has one. False when no available entry is highlighted.
    bool add();
    // Gives the highlighted selected entry back to the available list (where, see Return), and
    // forgets its note choice; the selected list's highlight moves as in add. False when no
    // selected entry is highlighted.
    bool remove();
    // Exchange the highlighted selected entry with its neighbour, keeping it highlighted. False
    // (nothing moves) at that end of the list or when none is highlighted.
    bool moveUp();
    bool moveDown();
    // Whether the highlighted selected entry's default note goes along; false when none is.
    bool setUseNote(bool use);

private:
    static int nextCurrent(int removed, int count);

    Return m_return;
    QList<PickEntry> m_available;
    QList<PickEntry> m_selected;
    int m_availableCurrent = -1;
    int m_selectedCurrent = -1;
};

// The operations a picker offers, in-house ("I") and outside contractor ("C"), by description;
// nullopt (with *error) on failure. A set's own operations are left out when exceptSetNo is not 0.
std::optional<QList<PickEntry>> OfferedOperations(const QSqlDatabase &db, qint64 exceptSetNo = 0,
                                                  QString *error = nullptr);

// The operations of a default set in their order (whatever their type), as picker entries; a set
// row whose operation is gone is left out. nullopt (with *error) on failure.
std::optional<QList<PickEntry>> SetPickEntries(const QSqlDatabase &db, qint64 setNo,
                                               QString *error = nullptr);
