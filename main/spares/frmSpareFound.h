#pragma once

#include "FoundList.h"

#include <QString>
#include <functional>

// Where the spare-parts window is to go: the batch's customer, its location and its Index.
using SpareBatchChosen = std::function<void(qint64 custId, QString location, qint64 index)>;

// The batches whose part number matches the pattern (the old engine's LIKE: *, ?, #, [...],
// bound), with the columns "Spare Parts Found" shows, in the order they were stored.
FindQuery SparePartQuery(const QString &pattern);

// "Spare Parts Found": the batches a part-number pattern matched. Select (Enter, or a
// double-click on a row) takes the highlighted batch, the first until another is clicked, reads
// where it is now and hands that to `chosen`, which brings the spare-parts window to it; a batch
// deleted meanwhile is told instead. Cancel and Escape close it without a choice. Nothing is
// written.
class frmSpareFound : public FoundList {
    Q_OBJECT
public:
    explicit frmSpareFound(SpareBatchChosen chosen, QWidget *parent = nullptr);

    static FoundListSetup listSetup();

    // Searches. Nothing found: "No Part Numbers Match Your Query!" and false, nothing shown.
    // Otherwise shows the list modally and returns true once it has closed, chosen or not
    // (FoundList::ChosenKey).
    bool startUp(const QString &pattern);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void goToBatch(qint64 index);
    void Form_Resize();
    int pixels(int twips) const;
    int twips(int pixels) const;

    SpareBatchChosen m_chosen;
};
