#include "frmSpareMove.h"

#include "Globals.h"
#include "MessageBox.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "ui_frmSpareMove.h"

#include <QApplication>
#include <QLineEdit>

frmSpareMove::frmSpareMove(qint64 custId, const QList<qint64> &indexes, QWidget *parent)
    : frmSpareMove(custId, indexes, QString(), parent) {}

frmSpareMove::frmSpareMove(qint64 custId, const QList<qint64> &indexes, const QString &location,
                           QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmSpareMove>()), m_custId(custId), m_indexes(indexes) {
    ui->setupUi(this);
    FixDialogSize(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmSpareMove::cmdOK_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &frmSpareMove::Command2_Click);

    QString error;
    const std::optional<QStringList> locations = SpareLocations(MainDatabase(), custId, &error);
    if (locations)
        ui->dbcLocation->addItems(*locations);
    else
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    ui->dbcLocation->setEditText(location);
    // Typed, pasted or picked from the list alike.
    connect(ui->dbcLocation, &QComboBox::editTextChanged, this, &frmSpareMove::dbcLocation_Change);
    dbcLocation_Change();
}

frmSpareMove::~frmSpareMove() = default;

bool frmSpareMove::refuseEmpty(const QList<qint64> &indexes) {
    if (!indexes.isEmpty())
        return false;
    ShowMessage(QStringLiteral("You have not selected any records to move!"), QMessageBox::Warning,
                QMessageBox::Ok, QStringLiteral("Moving Error"));
    return true;
}

void frmSpareMove::dbcLocation_Change() {
    const QString text = ui->dbcLocation->currentText();
    if (text.size() <= kSpareLocationLength)
        return;
    QApplication::beep();
    ui->dbcLocation->setEditText(text.left(kSpareLocationLength));
}

void frmSpareMove::cmdOK_Click() {
    if (ShowMessage(QStringLiteral("Are you sure you want to move the selected Record(s)?"),
                    QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                    QStringLiteral("Moving Records!")) != QMessageBox::Ok)
        return;
    // The location as it stands in the box, spaces and all: an empty one empties the location.
    const QString location = ui->dbcLocation->currentText();
    QString error;
    std::optional<SpareMoveOutcome> outcome;
    {
        WaitCursor wait;
        outcome = MoveSpareBatches(MainDatabase(), m_custId, m_indexes, location, &error);
    }
    if (!outcome) {
        ShowMessage(SpareMoveFailedMessage(error), QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return;
    }
    m_outcome = *outcome;
    m_newLocation = location;
    accept();
}

void frmSpareMove::Command2_Click() {
    reject();
}

void frmSpareMove::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}
