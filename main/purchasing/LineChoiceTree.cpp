#include "LineChoiceTree.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>

namespace {
// A round light of that colour.
QIcon light(const QColor &colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(160));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pixmap);
}

const QIcon &greenLight() {
    static const QIcon icon = light(QColor(0x20, 0xb0, 0x30));
    return icon;
}

const QIcon &redLight() {
    static const QIcon icon = light(QColor(0xd0, 0x20, 0x20));
    return icon;
}

QIcon folder() {
    QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    icon.addPixmap(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Normal,
                   QIcon::On);
    return icon;
}
} // namespace

LineChoiceTree::LineChoiceTree(QWidget *parent) : QTreeView(parent), m_model(new QStandardItemModel(this)) {
    setModel(m_model);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Expanding is the tree's own; a double click chooses.
    setExpandsOnDoubleClick(false);
    connect(this, &QAbstractItemView::doubleClicked, this, &LineChoiceTree::toggle);
}

void LineChoiceTree::setRoot(const QString &key, const QString &text) {
    m_model->clear();
    m_root = new QStandardItem(folder(), text);
    m_root->setData(key, KeyRole);
    m_model->appendRow(m_root);
    expand(m_root->index());
}

int LineChoiceTree::addGroup(const QString &key, const QString &text) {
    auto *group = new QStandardItem(folder(), text);
    group->setData(key, KeyRole);
    m_root->appendRow(group);
    expand(group->index());
    return m_root->rowCount() - 1;
}

void LineChoiceTree::addLine(int group, const QString &key, const QString &text) {
    auto *line = new QStandardItem(greenLight(), text);
    line->setData(key, KeyRole);
    line->setData(true, ChosenRole);
    QStandardItem *g = groupItem(group);
    g->appendRow(line);
    showGroup(g);
}

int LineChoiceTree::groupCount() const {
    return m_root ? m_root->rowCount() : 0;
}

int LineChoiceTree::lineCount(int group) const {
    return groupItem(group)->rowCount();
}

QStandardItem *LineChoiceTree::groupItem(int group) const {
    return m_root->child(group);
}

QStandardItem *LineChoiceTree::lineItem(int group, int line) const {
    return groupItem(group)->child(line);
}

QString LineChoiceTree::lineKey(int group, int line) const {
    return lineItem(group, line)->data(KeyRole).toString();
}

bool LineChoiceTree::isChosen(int group, int line) const {
    return lineItem(group, line)->data(ChosenRole).toBool();
}

void LineChoiceTree::setChosen(int group, int line, bool chosen) {
    QStandardItem *item = lineItem(group, line);
    item->setData(chosen, ChosenRole);
    item->setIcon(chosen ? greenLight() : redLight());
    showGroup(groupItem(group));
    emit choiceChanged(anyChosen());
}

bool LineChoiceTree::anyChosen() const {
    for (int g = 0; g < groupCount(); ++g)
        if (groupShowsFolder(g))
            return true;
    return false;
}

QStringList LineChoiceTree::chosenKeys(int group) const {
    QStringList keys;
    for (int l = 0; l < lineCount(group); ++l)
        if (isChosen(group, l))
            keys << lineKey(group, l);
    return keys;
}

bool LineChoiceTree::groupShowsFolder(int group) const {
    return !chosenKeys(group).isEmpty();
}

void LineChoiceTree::showGroup(QStandardItem *group) {
    bool chosen = false;
    for (int l = 0; l < group->rowCount() && !chosen; ++l)
        chosen = group->child(l)->data(ChosenRole).toBool();
    group->setIcon(chosen ? folder() : redLight());
}

void LineChoiceTree::toggle(const QModelIndex &index) {
    // Only lines choose: the root and the groups do nothing.
    const QModelIndex groupIndex = index.parent();
    if (!index.isValid() || !groupIndex.isValid() || !groupIndex.parent().isValid())
        return;
    setChosen(groupIndex.row(), index.row(), !index.data(ChosenRole).toBool());
}
