#include "frmQueryTypeLoc.h"

#include "DateEdit.h"
#include "Globals.h"
#include "MessageBox.h"
#include "QueryBuilder.h"
#include "Statements.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "frmItemQueryTree.h"
#include "frmReportAllItemsQresults.h"
#include "ui_frmQueryTypeLoc.h"

#include <QSqlQuery>

namespace {

// The lists both combos of a row offer.
QStringList readList(const QString &sql, QString *error) {
    QStringList values;
    QSqlQuery query(MainDatabase());
    if (!RunStatement(query, MainDatabase(), sql, {}, error))
        return values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

void fill(QComboBox *box, const QStringList &values) {
    box->clear();
    box->addItems(values);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

} // namespace

frmQueryTypeLoc::frmQueryTypeLoc(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmQueryTypeLoc>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    for (QCheckBox *box : findChildren<QCheckBox *>())
        PaintQueryBox(box);

    wireTextRow(ui->chkUseDescription, ui->dbcDescription1, ui->chkDescription, ui->dbcDescription2);
    wireTextRow(ui->chkUsePart, ui->dbcPart1, ui->chkPart, ui->dbcPart2);
    wireTextRow(ui->chkUseMan, ui->dbcMan1, ui->chkMan, ui->dbcMan2);
    wireFolderRow(InventoryView::Location);
    wireFolderRow(InventoryView::Type);
    wireDateRow(ui->chkUseIssue, ui->txtIssueDate1, ui->chkIssue, ui->txtIssueDate2);
    wireDateRow(ui->chkUseStock, ui->txtStockDate1, ui->chkStock, ui->txtStockDate2);

    connect(ui->cmdLocTree1, &QPushButton::clicked, this, [this] { cmdLocTree_Click(1); });
    connect(ui->cmdLocTree2, &QPushButton::clicked, this, [this] { cmdLocTree_Click(2); });
    connect(ui->cmdTypeTree1, &QPushButton::clicked, this, [this] { cmdTypeTree_Click(1); });
    connect(ui->cmdTypeTree2, &QPushButton::clicked, this, [this] { cmdTypeTree_Click(2); });
    connect(ui->cmdGenerate, &QPushButton::clicked, this, &frmQueryTypeLoc::cmdGenerate_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    // However it closes (Cancel, Escape, the close box, a Generate that showed its rows), the query
    // goes with it.
    connect(this, &QDialog::finished, this, [this] { sSqlTypeLoc = {}; });

    loadLists();
    const QDate today = QDate::currentDate();
    for (DateEdit *date : {ui->txtIssueDate1, ui->txtIssueDate2, ui->txtStockDate1, ui->txtStockDate2})
        date->setDate(today);
}

frmQueryTypeLoc::~frmQueryTypeLoc() = default;

int frmQueryTypeLoc::startUp() {
    return exec();
}

void frmQueryTypeLoc::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        if (parentWidget())
            CentreOver(this, parentWidget()->window()->frameGeometry());
        else
            CentreOverMainWindow(this);
    }
    QDialog::showEvent(event);
}

void frmQueryTypeLoc::loadLists() {
    WaitCursor wait;
    QString error;
    const QStringList descriptions =
        readList(QStringLiteral("SELECT DISTINCT Description FROM Items WHERE Description IS NOT NULL "
                                "ORDER BY Description"),
                 &error);
    const QStringList parts = readList(
        QStringLiteral("SELECT DISTINCT PartNumber FROM Items WHERE PartNumber <> '' ORDER BY PartNumber"),
        &error);
    const QStringList makers =
        readList(QStringLiteral(
                     "SELECT DISTINCT Company FROM Manufacturer WHERE Company IS NOT NULL ORDER BY Company"),
                 &error);
    fill(ui->dbcDescription1, descriptions);
    fill(ui->dbcDescription2, descriptions);
    fill(ui->dbcPart1, parts);
    fill(ui->dbcPart2, parts);
    fill(ui->dbcMan1, makers);
    fill(ui->dbcMan2, makers);
    if (!error.isEmpty())
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
}

void frmQueryTypeLoc::wireTextRow(QCheckBox *use, QComboBox *first, QCheckBox *range, QComboBox *second) {
    connect(use, &QCheckBox::toggled, this, [this, use, first, range, second](bool on) {
        PaintQueryBox(use);
        if (on) {
            first->setEnabled(true);
            first->setFocus(Qt::OtherFocusReason);
            ClearBlankCriteria(first);
            return;
        }
        first->setEditText(QString());
        second->setEditText(QString());
        first->setEnabled(false);
        second->setEnabled(false);
        range->setChecked(false);
        range->setEnabled(false);
    });
    connect(range, &QCheckBox::toggled, this, [this, range, second](bool on) {
        PaintQueryBox(range);
        if (on) {
            second->setEnabled(true);
            second->setFocus(Qt::OtherFocusReason);
            ClearBlankCriteria(second);
            return;
        }
        second->setEditText(QString());
        second->setEnabled(false);
    });
    // The range becomes possible once the first value holds something.
    const auto offerRange = [use, first, range] {
        if (use->isChecked() && !first->currentText().trimmed().isEmpty())
            range->setEnabled(true);
    };
    connect(first, &QComboBox::editTextChanged, this, offerRange);
    connect(first, &QComboBox::activated, this, offerRange);
}

void frmQueryTypeLoc::wireFolderRow(InventoryView view) {
    const bool type = view == InventoryView::Type;
    QCheckBox *use = type ? ui->chkUseType : ui->chkUseLocation;
    QCheckBox *range = type ? ui->chkType : ui->chkLocation;
    QPushButton *picker1 = type ? ui->cmdTypeTree1 : ui->cmdLocTree1;
    QPushButton *picker2 = type ? ui->cmdTypeTree2 : ui->cmdLocTree2;
    QLineEdit *name1 = type ? ui->txtType1 : ui->txtLocation1;
    QLineEdit *name2 = type ? ui->txtType2 : ui->txtLocation2;
    QLineEdit *id1 = type ? ui->TypeID1 : ui->LocID1;
    QLineEdit *id2 = type ? ui->TypeID2 : ui->LocID2;
    connect(use, &QCheckBox::toggled, this, [=, this](bool on) {
        PaintQueryBox(use);
        if (on) {
            picker1->setEnabled(true);
            range->setEnabled(true);
            if (type)
                ClearBlankCriteria();
            return;
        }
        picker1->setEnabled(false);
        picker2->setEnabled(false);
        for (QLineEdit *box : {name1, name2, id1, id2})
            box->clear();
        range->setChecked(false);
        range->setEnabled(false);
    });
    connect(range, &QCheckBox::toggled, this, [=, this](bool on) {
        PaintQueryBox(range);
        if (on) {
            picker2->setEnabled(true);
            id2->clear();
            ClearBlankCriteria();
            return;
        }
        picker2->setEnabled(false);
        name2->clear();
        id2->clear();
    });
}

void frmQueryTypeLoc::wireDateRow(QCheckBox *use, DateEdit *first, QCheckBox *range, DateEdit *second) {
    connect(use, &QCheckBox::toggled, this, [=, this](bool on) {
        PaintQueryBox(use);
        if (on) {
            range->setEnabled(true);
            first->setEnabled(true);
            first->setFocus(Qt::OtherFocusReason);
            return;
        }
        first->clearDate();
        second->clearDate();
        first->setEnabled(false);
        second->setEnabled(false);
        range->setChecked(false);
        range->setEnabled(false);
    });
    connect(range, &QCheckBox::toggled, this, [=](bool on) {
        PaintQueryBox(range);
        second->clearDate();
        second->setEnabled(on);
    });
}

void frmQueryTypeLoc::ClearBlankCriteria(const QComboBox *spare) {
    const std::pair<QComboBox *, QCheckBox *> owners[] = {
        {ui->dbcDescription1, ui->chkUseDescription},
        {ui->dbcPart1, ui->chkUsePart},
        {ui->dbcMan1, ui->chkUseMan},
        {ui->dbcDescription2, ui->chkDescription},
        {ui->dbcPart2, ui->chkPart},
        {ui->dbcMan2, ui->chkMan},
    };
    for (const auto &[combo, box] : owners) {
        if (combo != spare && combo->currentText().trimmed().isEmpty())
            box->setChecked(false);
    }
}

void frmQueryTypeLoc::setFolder(InventoryView view, int pair, const QString &name, const QString &id) {
    const bool type = view == InventoryView::Type;
    QLineEdit *nameBox =
        type ? (pair == 1 ? ui->txtType1 : ui->txtType2) : (pair == 1 ? ui->txtLocation1 : ui->txtLocation2);
    QLineEdit *idBox = type ? (pair == 1 ? ui->TypeID1 : ui->TypeID2) : (pair == 1 ? ui->LocID1 : ui->LocID2);
    nameBox->setText(name);
    idBox->setText(id);
}

void frmQueryTypeLoc::openPicker(InventoryView view, int index) {
    // The picker keeps its choice; this window writes it into the box pair of the button.
    frmItemQueryTree picker(this);
    picker.startUp(qint16(index), InventoryModeText(view));
    if (picker.hasChoice())
        setFolder(view, index == 1 ? 1 : 2, picker.chosenName, picker.chosenId);
}

void frmQueryTypeLoc::cmdLocTree_Click(int index) {
    openPicker(InventoryView::Location, index);
}

void frmQueryTypeLoc::cmdTypeTree_Click(int index) {
    openPicker(InventoryView::Type, index);
}

ItemQueryCriteria frmQueryTypeLoc::criteria() const {
    ItemQueryCriteria c;
    const auto text = [](const QCheckBox *use, const QComboBox *first, const QCheckBox *range,
                         const QComboBox *second) {
        return TextCriterion{use->isChecked(), first->currentText(), range->isChecked(),
                             second->currentText()};
    };
    c.description = text(ui->chkUseDescription, ui->dbcDescription1, ui->chkDescription, ui->dbcDescription2);
    c.partNumber = text(ui->chkUsePart, ui->dbcPart1, ui->chkPart, ui->dbcPart2);
    c.manufacturer = text(ui->chkUseMan, ui->dbcMan1, ui->chkMan, ui->dbcMan2);
    c.location = {ui->chkUseLocation->isChecked(), ui->txtLocation1->text(), ui->LocID1->text(),
                  ui->chkLocation->isChecked(),    ui->txtLocation2->text(), ui->LocID2->text()};
    c.type = {ui->chkUseType->isChecked(), ui->txtType1->text(), ui->TypeID1->text(),
              ui->chkType->isChecked(),    ui->txtType2->text(), ui->TypeID2->text()};
    c.issue = {ui->chkUseIssue->isChecked(), ui->txtIssueDate1->date(), ui->chkIssue->isChecked(),
               ui->txtIssueDate2->date()};
    c.stock = {ui->chkUseStock->isChecked(), ui->txtStockDate1->date(), ui->chkStock->isChecked(),
               ui->txtStockDate2->date()};
    return c;
}

void frmQueryTypeLoc::cmdGenerate_Click() {
    ClearBlankCriteria();
    const ItemQuery query = BuildItemQuery(criteria());
    QString error;
    std::optional<QList<ListedItem>> rows;
    {
        WaitCursor wait;
        const std::optional<ItemStatement> statement = ItemQueryStatement(query, &error);
        if (statement) {
            sSqlTypeLoc = *statement;
            rows = ReadListedItems(MainDatabase(), *statement, &error);
        }
    }
    if (!rows) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("System Message"));
        return;
    }
    if (rows->isEmpty()) {
        ShowMessage(QStringLiteral("No Records satisfy your Criteria!"), QMessageBox::Warning,
                    QMessageBox::Ok, QStringLiteral("No Records Found"));
        return;
    }
    // The results take their own copy of the rows and dates; the builder closes once they show.
    if (OpenItemResults({*rows, query.dates}, parentWidget()))
        close();
}
