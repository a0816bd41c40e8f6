#pragma once

#include <QList>
#include <QString>
#include <QTreeView>

class QStandardItem;
class QStandardItemModel;

// A tree for choosing the lines of a document to carry over (a purchase order copied from another,
// a request's lines turned into orders): one root, groups under it (a vendor), lines under each
// group. Every line starts chosen; a double click on a line takes it out or puts it back, and a
// line shows a green light while chosen and a red one while not. A group shows a folder while one
// of its lines is chosen and a red light when none is. The tree is a plain QStandardItemModel
// underneath: each node keeps its key under KeyRole and a line its choice under ChosenRole.
class LineChoiceTree : public QTreeView {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, ChosenRole };

    explicit LineChoiceTree(QWidget *parent = nullptr);

    // Empties the tree and gives it its root.
    void setRoot(const QString &key, const QString &text);
    // A group under the root, expanded; its index among the groups.
    int addGroup(const QString &key, const QString &text);
    // A chosen line under a group.
    void addLine(int group, const QString &key, const QString &text);

    int groupCount() const;
    int lineCount(int group) const;
    QString lineKey(int group, int line) const;
    bool isChosen(int group, int line) const;
    // Takes a line out of the choice or puts it back (as a double click does).
    void setChosen(int group, int line, bool chosen);
    // Whether some line of some group is chosen; the keys of a group's chosen lines in order.
    bool anyChosen() const;
    QStringList chosenKeys(int group) const;
    // Whether a group shows its folder (a line of it chosen) or the red light.
    bool groupShowsFolder(int group) const;

signals:
    // The choice changed; whether any line is chosen now.
    void choiceChanged(bool anyChosen);

private:
    QStandardItem *groupItem(int group) const;
    QStandardItem *lineItem(int group, int line) const;
    void showGroup(QStandardItem *group);
    void toggle(const QModelIndex &index);

    QStandardItemModel *m_model;
    QStandardItem *m_root = nullptr;
};
