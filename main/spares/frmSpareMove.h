#pragma once

#include "SpareMoveRules.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

namespace Ui {
class frmSpareMove;
}

// "Move Spare Parts": gives the batches selected in the spare-parts window one new location, all
// in one transaction. The batches stay with their customer and keep every other field. It offers
// the customer's locations and opens with the window's current one; a typed location is cut to
// 25 characters with a beep. OK asks first; a failed move is told, nothing is moved and the
// dialog stays open with what was typed. What the spare-parts window shows afterwards is its own
// business (it reads itself again once the dialog has closed). A plain QDialog: one location for
// batches chosen elsewhere, written by one rule, not a record typed in.
class frmSpareMove : public QDialog {
    Q_OBJECT
public:
    // The batches (by Index) of the customer custId that are selected in the spare-parts window.
    frmSpareMove(qint64 custId, const QList<qint64> &indexes, QWidget *parent = nullptr);
    // The same, opening with the window's current location in the box.
    frmSpareMove(qint64 custId, const QList<qint64> &indexes, const QString &location,
                 QWidget *parent = nullptr);
    ~frmSpareMove() override;

    // The window's check before it opens the dialog: with no batch selected it says "You have not
    // selected any records to move!" and returns true (the dialog is then not to be opened).
    static bool refuseEmpty(const QList<qint64> &indexes);

    // After an OK that moved: how many batches were moved and how many had gone meanwhile.
    SpareMoveOutcome outcome() const { return m_outcome; }
    // The location the batches were moved to (after OK).
    QString newLocation() const { return m_newLocation; }

    void cmdOK_Click();
    void Command2_Click();
    void dbcLocation_Change();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::frmSpareMove> ui;
    qint64 m_custId = 0;
    QList<qint64> m_indexes;
    SpareMoveOutcome m_outcome;
    QString m_newLocation;
    bool m_placed = false;
};
