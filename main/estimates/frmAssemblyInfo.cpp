#include "frmAssemblyInfo.h"

#include "Globals.h"
#include "Help.h"
#include "MessageBox.h"
#include "RecordTarget.h"
#include "RecordWindow.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPictureRole = Qt::UserRole + 1;

QString keyOf(const QTreeWidgetItem *item) {
    return item ? item->data(0, kKeyRole).toString() : QString();
}

int pictureOf(const QTreeWidgetItem *item) {
    return item ? item->data(0, kPictureRole).toInt() : 0;
}

// Whether `item` is `ancestor` or lies below it.
bool isWithin(const QTreeWidgetItem *item, const QTreeWidgetItem *ancestor) {
    for (const QTreeWidgetItem *at = item; at; at = at->parent())
        if (at == ancestor)
            return true;
    return false;
}
} // namespace

// ----- The tree control -----

AssemblyTreeWidget::AssemblyTreeWidget(QWidget *parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRootIsDecorated(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

void AssemblyTreeWidget::mousePressEvent(QMouseEvent *event) {
    m_pressed = itemAt(event->position().toPoint());
    QTreeWidget::mousePressEvent(event);
}

void AssemblyTreeWidget::mouseReleaseEvent(QMouseEvent *event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit treeClicked();
}

void AssemblyTreeWidget::dragEnterEvent(QDragEnterEvent *event) {
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void AssemblyTreeWidget::dragMoveEvent(QDragMoveEvent *event) {
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    if (event->source() != this || !target) {
        event->ignore();
        return;
    }
    // The forbidden cursor over a node that cannot take the drop.
    if (mayDrop && mayDrop(m_pressed ? m_pressed : currentItem(), target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AssemblyTreeWidget::dropEvent(QDropEvent *event) {
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    QTreeWidgetItem *drag = m_pressed ? m_pressed : currentItem();
    // The window moves the node itself when it allows the re-link; the view never does. A copy
    // action, not a move, so that the view does not remove the dragged row when the drag ends.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    m_pressed = nullptr;
    if (event->source() == this && target && drag)
        emit nodeDropped(drag, target);
}

// ----- The window -----

frmAssemblyInfo::frmAssemblyInfo(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAssemblyInfo"));
    setModal(true);
    resize(520, 520);

    auto *fraSelect = new QGroupBox(QStringLiteral("Select Information"), this);
    fraSelect->setObjectName(QStringLiteral("fraSelect"));
    auto *label1 = new QLabel(QStringLiteral("Customer"), fraSelect);
    label1->setObjectName(QStringLiteral("Label1"));
    cboCustomer = new QComboBox(fraSelect);
    cboCustomer->setObjectName(QStringLiteral("cboCustomer"));
    cboCustomer->setMinimumWidth(220);
    lblPoOrRfq = new QLabel(fraSelect);
    lblPoOrRfq->setObjectName(QStringLiteral("lblPoOrRfq"));
    cboPoOrRfq = new QComboBox(fraSelect);
    cboPoOrRfq->setObjectName(QStringLiteral("cboPoOrRfq"));
    cboPoOrRfq->setMinimumWidth(140);
    auto *selectLayout = new QHBoxLayout(fraSelect);
    selectLayout->addWidget(label1);
    selectLayout->addWidget(cboCustomer, 2);
    selectLayout->addSpacing(12);
    selectLayout->addWidget(lblPoOrRfq);
    selectLayout->addWidget(cboPoOrRfq, 1);

    tvwAssembly = new AssemblyTreeWidget(this);
    tvwAssembly->setObjectName(QStringLiteral("tvwAssembly"));
    tvwAssembly->mayDrop = [this](QTreeWidgetItem *drag, QTreeWidgetItem *target) {
        return mayDrop(drag, target);
    };

    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    cmdClose = new QPushButton(QStringLiteral("&Done"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblDescription, 1);
    bottom->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraSelect);
    layout->addWidget(tvwAssembly, 1);
    layout->addLayout(bottom);

    connect(cboCustomer, &QComboBox::activated, this, [this] { cboCustomer_Click(); });
    connect(cboPoOrRfq, &QComboBox::activated, this, [this] { cboPoOrRfq_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &frmAssemblyInfo::cmdClose_Click);
    connect(tvwAssembly, &AssemblyTreeWidget::treeClicked, this, &frmAssemblyInfo::tvwAssembly_Click);
    connect(tvwAssembly, &AssemblyTreeWidget::nodeDropped, this,
            [this](QTreeWidgetItem *drag, QTreeWidgetItem *target) { tvwAssembly_DragDrop(drag, target); });
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this,
            [this] { ShowHelp(ProgramFolder, AssemblyNamesOf(m_kind).helpTopic); });
}

bool frmAssemblyInfo::startUp(qint64 number, qint64 custId, const QString &poOrRfq, const QString &kind,
                              bool activeOnly) {
    prepare(number, custId, poOrRfq, kind, activeOnly);
    exec();
    return true;
}

void frmAssemblyInfo::prepare(qint64 number, qint64 custId, const QString &poOrRfq, const QString &kind,
                              bool activeOnly) {
    m_number = number;
    m_customer = custId;
    m_choice = poOrRfq;
    m_kind = AssemblyKindOf(kind);
    m_activeOnly = m_kind == AssemblyKind::Job && activeOnly;
    const AssemblyNames &names = AssemblyNamesOf(m_kind);
    setWindowTitle(names.table + QStringLiteral(" Assembly Information"));
    setProperty("helpTopic", names.helpTopic);
    lblDescription->setText(QStringLiteral("* ") + names.module + QStringLiteral(" Number  (Part Number)"));
    lblPoOrRfq->setText(names.choiceLabel);

    m_loading = true;
    LoadCustomers();
    cboCustomer->setCurrentIndex(cboCustomer->findData(custId));
    LoadPoOrRfq();
    // A record without a PO or RFQ number selects the blank entry, and the tree stays empty.
    const int choice = cboPoOrRfq->findText(poOrRfq, Qt::MatchExactly);
    cboPoOrRfq->setCurrentIndex(choice >= 0 ? choice : (poOrRfq.trimmed().isEmpty() ? 0 : -1));
    m_loading = false;

    BuildAssemblyTree();
    SelectRecordNode(number);
}

void frmAssemblyInfo::LoadCustomers() {
    cboCustomer->clear();
    for (const auto &[company, custId] : ReadAssemblyCustomers())
        cboCustomer->addItem(company, custId);
}

void frmAssemblyInfo::LoadPoOrRfq() {
    const QStringList entries = ReadAssemblyChoices(m_kind, m_customer);
    if (entries.isEmpty())
        return;
    cboPoOrRfq->clear();
    cboPoOrRfq->addItems(entries);
}

QTreeWidgetItem *frmAssemblyInfo::addNode(QTreeWidgetItem *parent, const QString &key, const QString &text,
                                          int picture) {
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvwAssembly);
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    item->setData(0, kPictureRole, picture);
    const QStyle::StandardPixmap icons[] = {QStyle::SP_FileIcon, QStyle::SP_DialogApplyButton,
                                            QStyle::SP_DirIcon};
    item->setIcon(0, style()->standardIcon(icons[qBound(1, picture, 3) - 1]));
    return item;
}

void frmAssemblyInfo::BuildAssemblyTree() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tvwAssembly->setUpdatesEnabled(false);
    tvwAssembly->clear();
    const auto done = [this] {
        tvwAssembly->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    };
    if (m_choice.trimmed().isEmpty()) {
        done();
        return;
    }
    const AssemblyNames &names = AssemblyNamesOf(m_kind);
    QList<AssemblyRecord> records;
    QString error;
    if (!ReadAssemblyRecords(m_kind, m_customer, m_choice, m_activeOnly, &records, &error)) {
        done();
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    if (records.isEmpty()) {
        done();
        ShowMessage(
            QStringLiteral("Cannot find any %1 records for %2").arg(names.table, cboCustomer->currentText()),
            QMessageBox::Critical);
        return;
    }
    QTreeWidgetItem *root = addNode(nullptr, kAssemblyRootKey, QStringLiteral("Root"), 3);
    const AssemblyLayout layout = ArrangeAssembly(records);
    if (!layout.rootFound) {
        done();
        ShowMessage(QStringLiteral("No root found for the Assembly Tree for %1 and %2%3")
                        .arg(cboCustomer->currentText(), names.choiceShort, m_choice),
                    QMessageBox::Critical);
        return;
    }
    QHash<qint64, AssemblyRecord> byNumber;
    for (const AssemblyRecord &record : records)
        byNumber.insert(record.number, record);
    QHash<qint64, QTreeWidgetItem *> items;
    for (const AssemblyPlacement &place : layout.nodes) {
        const AssemblyRecord &record = byNumber[place.number];
        QTreeWidgetItem *parent = place.parent == 0 ? root : items.value(place.parent, root);
        items.insert(place.number, addNode(parent, AssemblyNodeKey(place.number), AssemblyNodeText(record),
                                           AssemblyPicture(m_kind, record)));
    }
    root->setExpanded(true);
    done();
}

void frmAssemblyInfo::SelectRecordNode(qint64 number) {
    QTreeWidgetItem *item = node(AssemblyNodeKey(number));
    if (!item)
        return;
    for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    tvwAssembly->setCurrentItem(item);
    tvwAssembly->scrollToItem(item);
}

QTreeWidgetItem *frmAssemblyInfo::node(const QString &key) const {
    for (QTreeWidgetItemIterator it(tvwAssembly); *it; ++it)
        if (keyOf(*it) == key)
            return *it;
    return nullptr;
}

void frmAssemblyInfo::cboCustomer_Click() {
    if (m_loading)
        return;
    const qint64 custId = cboCustomer->currentData().toLongLong();
    if (custId == m_customer)
        return;
    m_customer = custId;
    tvwAssembly->clear();
    cboPoOrRfq->clear();
    m_choice.clear();
    LoadPoOrRfq();
    cboPoOrRfq->setFocus();
}

void frmAssemblyInfo::cboPoOrRfq_Click() {
    if (m_loading)
        return;
    const QString choice = cboPoOrRfq->currentText();
    if (choice == m_choice)
        return;
    m_choice = choice;
    BuildAssemblyTree();
}

void frmAssemblyInfo::cmdClose_Click() {
    accept();
}

QWidget *frmAssemblyInfo::recordWindow() const {
    const QString name = AssemblyNamesOf(m_kind).window;
    if (QWidget *open = WindowRegistry::instance().find(name))
        return open;
    for (QWidget *at = parentWidget(); at; at = at->parentWidget())
        if (at->objectName() == name)
            return at;
    return nullptr;
}

bool frmAssemblyInfo::recordWindowBrowsing() const {
    const auto *window = qobject_cast<RecordWindow *>(recordWindow());
    if (!window || window->mode() == FormMode::Browse)
        return true;
    ShowMessage(AssemblyLockedMessage(m_kind), QMessageBox::Critical, QMessageBox::Ok,
                AssemblyLockedTitle(m_kind));
    return false;
}

void frmAssemblyInfo::tvwAssembly_Click() {
    QTreeWidgetItem *item = tvwAssembly->currentItem();
    const qint64 number = AssemblyKeyNumber(keyOf(item));
    if (!item || number == 0)
        return;
    // Until the job window exists a job node has nowhere to go.
    RecordTarget *target = AsRecordTarget(recordWindow());
    if (!target || !recordWindowBrowsing())
        return;
    target->goToRecord(number);
}

bool frmAssemblyInfo::mayDrop(QTreeWidgetItem *drag, QTreeWidgetItem *target) const {
    if (!drag || !target || keyOf(drag) == kAssemblyRootKey)
        return false;
    return pictureOf(drag) != 2 && pictureOf(target) != 2;
}

bool frmAssemblyInfo::tvwAssembly_DragDrop(QTreeWidgetItem *drag, QTreeWidgetItem *target) {
    // Not onto itself, nor onto one of its own descendants.
    if (!drag || !target || drag == target || drag->text(0) == target->text(0) || isWithin(target, drag))
        return false;
    return MoveDraggedNode(drag, target);
}

bool frmAssemblyInfo::MoveDraggedNode(QTreeWidgetItem *drag, QTreeWidgetItem *target) {
    if (!mayDrop(drag, target) || drag->parent() == target)
        return false;
    const qint64 child = AssemblyKeyNumber(keyOf(drag));
    const qint64 parent = AssemblyKeyNumber(keyOf(target));
    // A record being typed in the record window would write its old link back when saved.
    if (!recordWindowBrowsing())
        return false;
    // The tree may not show the whole chain above the new parent (another PO or RFQ number,
    // shipped jobs left out, links hung under the root): the stored links decide.
    if (AssemblyLinkMakesLoop(m_kind, child, parent))
        return false;
    QString error;
    if (!SetAssemblyParent(m_kind, parent, child, &error)) {
        ShowMessage(error, QMessageBox::Critical);
        return false;
    }
    QTreeWidgetItem *from = drag->parent() ? drag->parent() : tvwAssembly->invisibleRootItem();
    from->removeChild(drag);
    target->addChild(drag);
    target->setExpanded(true);
    tvwAssembly->setCurrentItem(drag);
    tvwAssembly_Click();
    return true;
}
