#pragma once

#include <QDialog>
#include <QSet>
#include <memory>

namespace Ui {
class frmUser_Group;
}
class QComboBox;
class QListWidget;
class QListWidgetItem;

// Security Setup: the users, the groups and the rights each holds, kept apart (a user's own
// rights on the Users tab, a group's rights and members on the Groups tab). Every check mark
// and group choice is stored the moment it is made; there is no Save.
// Stands on a plain QDialog: every mark is stored as it is made; users and groups are edited in
// SecurityAddEdit.
class frmUser_Group : public QDialog {
    Q_OBJECT
public:
    explicit frmUser_Group(QWidget *parent = nullptr);
    ~frmUser_Group() override;

    // Fills the window and shows it modally; true once it has closed (false when it could not
    // be filled, which is said).
    bool startUp();
    // What startUp does before the window shows; false, said, on a database failure.
    bool FillLists();

    void cmdUnew_Click();
    void cmdUedit_Click();
    void cmdUdelete_Click();
    void cmdGnew_Click();
    void cmdGedit_Click();
    void cmdGdelete_Click();
    void cmdClose_Click();
    void cboUsers_Click();
    void cboUserGroup_Click();
    void cboGroups_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Refresh { New, Edit, Delete };

    void LoadUserRights();
    void LoadGroupRights();
    void RefreshUsers(Refresh mode, qint64 userId);
    void RefreshGroups(Refresh mode, qint64 groupId);
    static void AddListItem(QComboBox *list, const QString &text, qint64 id);
    static QListWidgetItem *AddListItem(QListWidget *list, const QString &text, qint64 id, bool ticked);
    void fillObjects(QListWidget *list, const QSet<qint64> &granted);
    void SSTab1_Click(int tab);
    void ListUserObjects_ItemCheck(QListWidgetItem *item);
    void ListGroupObjects_ItemCheck(QListWidgetItem *item);
    void ListUsers_ItemCheck(QListWidgetItem *item);
    void setMark(QListWidgetItem *item, bool ticked);
    void setGroupControlsEnabled(bool enabled);
    bool report(bool ok, const QString &error);

    std::unique_ptr<Ui::frmUser_Group> ui;
    qint64 m_userId = 0;
    qint64 m_groupId = 0;
    QString m_userName;      // the cboUsers text the Users tab was last loaded for
    QString m_userGroupText; // the cboUserGroup text last stored or shown
    QString m_groupName;     // the cboGroups text the Groups tab was last loaded for
    bool m_loading = false;
    QList<std::pair<qint64, QString>> m_catalogue; // ObjectID, ObjectName in display order
    QSet<qint64> m_builtIn;                        // the built-in administrator's row
};
