#include "frmInsOper.h"

#include "Globals.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WindowPlacement.h"
#include "ui_frmInsOper.h"

frmInsOper::frmInsOper(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmInsOper>()) {
    ui->setupUi(this);
    FixDialogSize(this);
    connect(ui->lstOpers, &QListWidget::currentRowChanged, this, &frmInsOper::lstOpers_Click);
    // The row double-clicked is the one chosen.
    connect(ui->lstOpers, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        ui->lstOpers->setCurrentItem(item);
        lstOpers_DblClick();
    });
    connect(ui->chkNotes, &QCheckBox::toggled, this, &frmInsOper::chkNotes_Click);
    connect(ui->btnsel_0, &QPushButton::clicked, this, [this] { btnsel_Click(0); });
    connect(ui->btnsel_1, &QPushButton::clicked, this, [this] { btnsel_Click(1); });
}

frmInsOper::~frmInsOper() = default;

int frmInsOper::startUp() {
    if (!Form_Load())
        return QDialog::Rejected;
    return exec();
}

bool frmInsOper::Form_Load() {
    defaultNotes = false;
    {
        const QSignalBlocker blocker(ui->chkNotes);
        ui->chkNotes->setChecked(false);
    }
    ui->optPosition_1->setChecked(true);
    // A rate is money: only those who may see amounts see it.
    m_showMoney = UserHasRight(QStringLiteral("ShowDollar"));
    ui->lblOperShopRate->setVisible(m_showMoney);

    QString error;
    const std::optional<QList<OperationChoice>> rows =
        InsertableOperations(MainDatabase(), ExcludeOper, &error);
    if (!rows) {
        ShowMessage(error, QMessageBox::Critical);
        StoreSelection(false);
        return false;
    }
    m_rows = *rows;
    const QSignalBlocker blocker(ui->lstOpers);
    ui->lstOpers->clear();
    for (const OperationChoice &row : std::as_const(m_rows))
        ui->lstOpers->addItem(row.text);
    if (m_rows.isEmpty()) {
        ShowMessage(QStringLiteral("No operations to select from!"), QMessageBox::Warning);
        SelOperNo = 0;
        return false;
    }
    ui->lstOpers->setCurrentRow(0);
    lstOpers_Click();
    return true;
}

void frmInsOper::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void frmInsOper::lstOpers_Click() {
    const int row = ui->lstOpers->currentRow();
    if (!m_showMoney || row < 0 || row >= m_rows.size() || m_rows.at(row).operType != QLatin1String("I")) {
        ui->lblOperShopRate->clear();
        return;
    }
    ui->lblOperShopRate->setText(
        QStringLiteral("Hourly Rate: ") + CurrencySymbol +
        (m_rows.at(row).hasRate ? PlainNumberText(m_rows.at(row).shopRate) : QString()));
}

void frmInsOper::lstOpers_DblClick() {
    btnsel_Click(0);
}

void frmInsOper::chkNotes_Click() {
    defaultNotes = ui->chkNotes->isChecked();
}

void frmInsOper::btnsel_Click(int index) {
    StoreSelection(index == 0);
    if (index == 0)
        accept();
    else
        QDialog::reject();
}

void frmInsOper::reject() {
    StoreSelection(false);
    QDialog::reject();
}

void frmInsOper::StoreSelection(bool ok) {
    const int row = ui->lstOpers->currentRow();
    if (ok && row >= 0 && row < m_rows.size()) {
        const OperationChoice &chosen = m_rows.at(row);
        SelOperNo = chosen.operNo;
        SelDescription = chosen.description;
        SelOperType = chosen.operType.isEmpty() ? QStringLiteral(" ") : chosen.operType;
        SelOperShopRate = chosen.shopRate;
        BeforeFlag = ui->optPosition_0->isChecked();
        return;
    }
    SelOperNo = 0;
    SelDescription.clear();
    SelOperType = QStringLiteral(" ");
    SelOperShopRate = Money();
}
