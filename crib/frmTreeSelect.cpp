#include "frmTreeSelect.h"

#include "CribGlobals.h"
#include "CribRules.h"
#include "FolderTreeModel.h"
#include "MessageBox.h"
#include "ui_frmTreeSelect.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace Crib {

frmTreeSelect::frmTreeSelect(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmTreeSelect>()) {
    ui->setupUi(this);
    m_tree = ui->tvMain;
    m_txtDir = ui->txtDir;
    m_txtId = ui->txtId;
    m_txtId->hide();
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmTreeSelect::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmTreeSelect::cmdCancel_Click);

    // Each showing is a new load, with nothing chosen.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (gTreeSelectMode.startsWith(QLatin1String("type")))
        initTreetype();
    else
        initTreeLocation();
    QApplication::restoreOverrideCursor();
}

frmTreeSelect::~frmTreeSelect() = default;

void frmTreeSelect::build(const QString &table, const QString &caption) {
    setWindowTitle(caption);
    if (!m_model) {
        m_model = new FolderTreeModel(table, kRootText, this);
        m_model->setDatabase(gDatabase());
        connect(m_model, &FolderTreeModel::readFailed, this, [](const QString &error) {
            ShowMessage(error, QMessageBox::Information, QMessageBox::Ok, QStringLiteral("System Message"));
        });
        m_model->attach(m_tree);
        connect(m_tree, &QTreeView::clicked, this, &frmTreeSelect::tvMain_NodeClick);
        connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &frmTreeSelect::tvMain_NodeClick);
    } else {
        m_model->setTable(table, kRootText);
    }
    m_model->load();
    m_txtDir->clear();
    m_txtId->clear();
    const QModelIndex root = m_model->rootIndex();
    m_tree->setCurrentIndex(root);
    m_tree->expand(root);
}

void frmTreeSelect::initTreetype() {
    build(QStringLiteral("Types"), QStringLiteral("Tool Types"));
}

void frmTreeSelect::initTreeLocation() {
    build(QStringLiteral("Locations"), QStringLiteral("Tool Locations"));
}

void frmTreeSelect::tvMain_NodeClick(const QModelIndex &index) {
    // The root is no folder: a click on it leaves the boxes as they were.
    if (!index.isValid() || m_model->folderIdOf(index) <= 0)
        return;
    m_txtDir->setText(m_model->pathText(index));
    m_txtId->setText(QString::number(m_model->folderIdOf(index)));
}

void frmTreeSelect::cmdOK_Click() {
    const QModelIndex selected = m_tree->currentIndex();
    if (m_txtDir->text().trimmed().isEmpty() || !selected.isValid() || m_model->folderIdOf(selected) <= 0) {
        ShowMessage(QStringLiteral("You must select a Path!"), QMessageBox::Information, QMessageBox::Ok,
                    QStringLiteral("System Message"));
        m_tree->setFocus();
        return;
    }
    if (gTreeSelectMode == QLatin1String("type")) {
        sType = m_model->pathText(selected);
        iSelectTypeId = m_model->folderIdOf(selected);
    } else if (gTreeSelectMode == QLatin1String("location")) {
        sLocation = m_model->pathText(selected);
        iSelectLocationId = m_model->folderIdOf(selected);
    }
    accept();
}

void frmTreeSelect::cmdCancel_Click() {
    sType.clear();
    iSelectTypeId = 0;
    sLocation.clear();
    iSelectLocationId = 0;
    reject();
}

} // namespace Crib
