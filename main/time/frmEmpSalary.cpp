#include "frmEmpSalary.h"

#include "Globals.h"
#include "Grid.h"
#include "MessageBox.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "frmSalaryAdd.h"
#include "frmSalaryEdit.h"
#include "ui_frmEmpSalary.h"

#include <QHeaderView>
#include <cmath>

namespace {
constexpr int kTwipsPerInch = 1440;
enum Column { IndexColumn, DateColumn, AmountColumn, FrequencyColumn };
} // namespace

frmEmpSalary::frmEmpSalary(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmEmpSalary>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    GridColumn index{QStringLiteral("Index"), QStringLiteral("Index"), GridType::Integer, true};
    GridColumn date{QStringLiteral("SalaryDate"), QStringLiteral("Date"), GridType::Date, true};
    GridColumn amount{QStringLiteral("SalaryAmount"), QStringLiteral("Amount"), GridType::Money, true};
    GridColumn frequency{QStringLiteral("SalaryFrequency"), QStringLiteral("Frequency"), GridType::Text,
                         true};
    ui->sprSalary->setColumns({index, date, amount, frequency});
    // The key is carried, not shown.
    ui->sprSalary->setColumnHidden(IndexColumn, true);
    ui->sprSalary->setLocked(true);

    connect(ui->cmdAdd, &QPushButton::clicked, this, &frmEmpSalary::cmdAdd_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmEmpSalary::cmdEdit_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmEmpSalary::cmdDelete_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmEmpSalary::cmdOK_Click);
    connect(ui->sprSalary, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { sprSalary_DblClick(at.row()); });
}

frmEmpSalary::~frmEmpSalary() = default;

Grid *frmEmpSalary::grid() const {
    return ui->sprSalary;
}

std::optional<PayFields> frmEmpSalary::startUp(qint64 empId) {
    m_empId = empId;
    m_pay.reset();
    ui->txtCurrent->setText(QString::number(empId));
    if (!refresh())
        return std::nullopt;
    exec();
    return m_pay;
}

bool frmEmpSalary::refresh() {
    QString error;
    const std::optional<QList<SalaryRow>> rows = LoadSalaryHistory(MainDatabase(), m_empId, &error);
    if (!rows) {
        ShowMessage(QStringLiteral("The salary history could not be read.\n\n") + error,
                    QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    m_rows = *rows;
    Grid *grid = ui->sprSalary;
    const qint64 current = selectedIndex();
    grid->clearRows();
    for (const SalaryRow &row : std::as_const(m_rows)) {
        const int at = grid->appendRow();
        grid->setRowKey(at, row.index);
        grid->setValue(at, IndexColumn, row.index);
        grid->setValue(at, DateColumn, row.date);
        grid->setValue(at, AmountColumn, row.amount);
        grid->setValue(at, FrequencyColumn, row.frequency);
    }
    const int again = grid->rowOfKey(current);
    if (again >= 0)
        grid->setCurrentCell(again, DateColumn);
    else
        grid->clearSelection();
    return true;
}

qint64 frmEmpSalary::selectedIndex() const {
    const Grid *grid = ui->sprSalary;
    if (grid->selectedRows().isEmpty())
        return 0;
    const int row = grid->currentRow();
    return row >= 0 && row < grid->rowCount() ? grid->rowKey(row) : 0;
}

void frmEmpSalary::cmdAdd_Click() {
    if (!MayOpenWindow(QStringLiteral("frmSalaryAdd")))
        return;
    frmSalaryAdd add(this);
    if (add.startUp(m_empId, m_rows)) {
        refresh();
        const int row = ui->sprSalary->rowOfKey(add.SavedIndex);
        if (row >= 0)
            ui->sprSalary->setCurrentCell(row, DateColumn);
    }
}

void frmEmpSalary::cmdEdit_Click() {
    const qint64 index = selectedIndex();
    if (index == 0) {
        ShowMessage(QStringLiteral("You have not selected a record to edit!"), QMessageBox::Warning,
                    QMessageBox::Ok, QStringLiteral("Nothing Selected"));
        return;
    }
    if (!MayOpenWindow(QStringLiteral("frmSalaryEdit")))
        return;
    frmSalaryEdit edit(this);
    // Read again whatever the answer: a row found gone meanwhile leaves the list too.
    edit.startUp(index, m_empId);
    refresh();
}

void frmEmpSalary::cmdDelete_Click() {
    const qint64 index = selectedIndex();
    if (index == 0) {
        ShowMessage(QStringLiteral("You have not selected a record to delete!"), QMessageBox::Warning,
                    QMessageBox::Ok, QStringLiteral("Nothing Selected"));
        return;
    }
    if (ShowMessage(QStringLiteral("Once Deleted, Salary data will be unrecoverable. Continue?"),
                    QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel,
                    QStringLiteral("Warning!")) != QMessageBox::Ok)
        return;
    QString error;
    if (!DeleteSalary(MainDatabase(), index, &error))
        ShowMessage(QStringLiteral("The salary entry could not be deleted.\n\n") + error,
                    QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    refresh();
}

void frmEmpSalary::cmdOK_Click() {
    QString error;
    const std::optional<PayFields> pay = ApplySalaryHistory(MainDatabase(), m_empId, &error);
    if (!pay) {
        // The window stays, so Done can be pressed again.
        ShowMessage(QStringLiteral("The pay of the employee could not be updated.\n\n") + error,
                    QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return;
    }
    m_pay = pay;
    accept();
}

void frmEmpSalary::sprSalary_DblClick(int row) {
    if (row < 0 || row >= ui->sprSalary->rowCount())
        return;
    ui->sprSalary->setCurrentCell(row, DateColumn);
    cmdEdit_Click();
}

void frmEmpSalary::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmEmpSalary::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void frmEmpSalary::Form_Resize() {
    // Date and Amount take three tenths each of the grid less its row headers and borders;
    // Frequency what is left.
    const auto pixels = [this](double twips) {
        return int(std::lround(twips * logicalDpiX() / kTwipsPerInch));
    };
    const double width = double(ui->sprSalary->width()) * kTwipsPerInch / logicalDpiX();
    const double shared = std::max(0.0, width - 480);
    ui->sprSalary->verticalHeader()->setMinimumWidth(pixels(225));
    ui->sprSalary->setColumnWidth(DateColumn, pixels(shared * 0.3));
    ui->sprSalary->setColumnWidth(AmountColumn, pixels(shared * 0.3));
    ui->sprSalary->setColumnWidth(FrequencyColumn, pixels(std::max(0.0, shared - 2 * (shared * 0.3) - 66)));
}

std::optional<PayFields> ShowSalaryHistory(qint64 empId, QWidget *parent) {
    if (!MayOpenWindow(QStringLiteral("frmEmpSalary")))
        return std::nullopt;
    frmEmpSalary salary(parent);
    return salary.startUp(empId);
}

void ShowPayFields(QWidget *window, const PayFields &pay) {
    if (!window)
        return;
    const QList<std::pair<const char *, QString>> boxes{{"txtStartPay", pay.startPay.toString(2)},
                                                        {"txtStartFreq", pay.startFrq},
                                                        {"txtCurrPay", pay.currPay.toString(2)},
                                                        {"txtCurrFreq", pay.currFrq}};
    for (const auto &[name, text] : boxes)
        if (QWidget *box = window->findChild<QWidget *>(QLatin1String(name)))
            box->setProperty("text", text);
}
