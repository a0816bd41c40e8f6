#include "frmUser_Group.h"

#include "Globals.h"
#include "MessageBox.h"
#include "SecurityRules.h"
#include "TavexLibrary.h"
#include "TavexMain.h"
#include "WindowPlacement.h"
#include "frmGroupAddEdit.h"
#include "frmUserAddEdit.h"
#include "ui_frmUser_Group.h"


namespace {
constexpr int kUsersTab = 0;
constexpr int kGroupsTab = 1;

qint64 idOf(const QListWidgetItem *item) {
    return item->data(Qt::UserRole).toLongLong();
}

qint64 idAt(const QComboBox *box, int index) {
    return index < 0 ? 0 : box->itemData(index).toLongLong();
}

void removeById(QComboBox *box, qint64 id) {
    const QSignalBlocker quiet(box);
    for (int i = box->count() - 1; i >= 0; --i)
        if (idAt(box, i) == id)
            box->removeItem(i);
}

void removeById(QListWidget *list, qint64 id) {
    const QSignalBlocker quiet(list);
    for (int i = list->count() - 1; i >= 0; --i)
        if (idOf(list->item(i)) == id)
            delete list->takeItem(i);
}
} // namespace

frmUser_Group::frmUser_Group(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmUser_Group>()) {
    ui->setupUi(this);
    setWindowFlags(FixedSizeDialogFlags());
    connect(ui->cmdUnew, &QPushButton::clicked, this, &frmUser_Group::cmdUnew_Click);
    connect(ui->cmdUedit, &QPushButton::clicked, this, &frmUser_Group::cmdUedit_Click);
    connect(ui->cmdUdelete, &QPushButton::clicked, this, &frmUser_Group::cmdUdelete_Click);
    connect(ui->cmdGnew, &QPushButton::clicked, this, &frmUser_Group::cmdGnew_Click);
    connect(ui->cmdGedit, &QPushButton::clicked, this, &frmUser_Group::cmdGedit_Click);
    connect(ui->cmdGdelete, &QPushButton::clicked, this, &frmUser_Group::cmdGdelete_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmUser_Group::cmdClose_Click);
    connect(ui->cboUsers, &QComboBox::currentIndexChanged, this, &frmUser_Group::cboUsers_Click);
    // Only the user's own pick stores a group: showing a user selects its group without
    // writing it back, so another workstation's change is never undone by a look.
    connect(ui->cboUserGroup, &QComboBox::activated, this, &frmUser_Group::cboUserGroup_Click);
    connect(ui->cboGroups, &QComboBox::currentIndexChanged, this, &frmUser_Group::cboGroups_Click);
    connect(ui->SSTab1, &QTabWidget::currentChanged, this, &frmUser_Group::SSTab1_Click);
    connect(ui->ListUserObjects, &QListWidget::itemChanged, this, &frmUser_Group::ListUserObjects_ItemCheck);
    connect(ui->ListGroupObjects, &QListWidget::itemChanged, this,
            &frmUser_Group::ListGroupObjects_ItemCheck);
    connect(ui->ListUsers, &QListWidget::itemChanged, this, &frmUser_Group::ListUsers_ItemCheck);
}

frmUser_Group::~frmUser_Group() = default;

bool frmUser_Group::startUp() {
    if (!FillLists())
        return false;
    exec();
    return true;
}

void frmUser_Group::showEvent(QShowEvent *event) {
    // Centred over the main window's area (or the screen when there is none).
    CentreOverMainWindow(this);
    QDialog::showEvent(event);
}

bool frmUser_Group::report(bool ok, const QString &error) {
    if (!ok)
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    return ok;
}

void frmUser_Group::AddListItem(QComboBox *list, const QString &text, qint64 id) {
    list->addItem(text, QVariant(qlonglong(id)));
}

QListWidgetItem *frmUser_Group::AddListItem(QListWidget *list, const QString &text, qint64 id, bool ticked) {
    auto *item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setData(Qt::UserRole, QVariant(qlonglong(id)));
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    list->addItem(item);
    return item;
}

void frmUser_Group::setMark(QListWidgetItem *item, bool ticked) {
    m_loading = true;
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    m_loading = false;
}

void frmUser_Group::setGroupControlsEnabled(bool enabled) {
    ui->cmdGedit->setEnabled(enabled);
    ui->cmdGdelete->setEnabled(enabled);
    ui->ListGroupObjects->setEnabled(enabled);
    ui->ListUsers->setEnabled(enabled);
}

void frmUser_Group::fillObjects(QListWidget *list, const QSet<qint64> &granted) {
    m_loading = true;
    list->clear();
    for (const auto &[id, name] : m_catalogue)
        AddListItem(list, name, id, granted.contains(id));
    list->scrollToTop();
    m_loading = false;
}

bool frmUser_Group::FillLists() {
    const QSqlDatabase db = MainDatabase();
    QString error;
    // With no user left, the administrator comes first (its new password, if it needs one,
    // is shown once).
    if (!EnsureFirstLogin())
        return false;
    const auto users = ReadSecurityUsers(db, UserOrder::ById, &error);
    const auto groups = users ? ReadSecurityGroups(db, &error) : std::nullopt;
    const auto catalogue = groups ? ReadSecurityCatalogue(db, &error) : std::nullopt;
    if (!report(catalogue.has_value(), error))
        return false;

    const QSignalBlocker quietUsers(ui->cboUsers);
    const QSignalBlocker quietGroups(ui->cboGroups);
    const QSignalBlocker quietTabs(ui->SSTab1);
    m_loading = true;
    m_catalogue.clear();
    for (const SecurityObject &o : *catalogue)
        m_catalogue.append({o.id, o.objectName});
    for (const SecurityUser &u : *users) {
        if (u.builtIn)
            m_builtIn.insert(u.id);
        AddListItem(ui->cboUsers, u.userName, u.id);
        AddListItem(ui->ListUsers, u.userName, u.id, false);
    }
    if (!groups->isEmpty()) {
        AddListItem(ui->cboUserGroup, QString(), 0);
        for (const SecurityGroup &g : *groups) {
            AddListItem(ui->cboGroups, g.groupName, g.id);
            AddListItem(ui->cboUserGroup, g.groupName, g.id);
        }
    }
    m_loading = false;
    fillObjects(ui->ListUserObjects, {});
    fillObjects(ui->ListGroupObjects, {});
    setGroupControlsEnabled(!groups->isEmpty());

    ui->cboUsers->setCurrentIndex(0);
    ui->cboGroups->setCurrentIndex(groups->isEmpty() ? -1 : 0);
    m_groupId = idAt(ui->cboGroups, ui->cboGroups->currentIndex());
    ui->SSTab1->setCurrentIndex(kUsersTab);
    m_userName.clear();
    m_userGroupText.clear();
    m_groupName.clear();
    cboUsers_Click();
    return true;
}

void frmUser_Group::cboUsers_Click() {
    const QString text = ui->cboUsers->currentText();
    if (text == m_userName)
        return;
    m_userName = text;
    m_userId = idAt(ui->cboUsers, ui->cboUsers->currentIndex());
    if (m_builtIn.contains(m_userId)) {
        // The built-in administrator holds every right whatever the tables say, and belongs
        // to no group: nothing of it to edit here, and nothing shown that it does not hold.
        ui->ListUserObjects->setEnabled(false);
        ui->cboUserGroup->setEnabled(false);
        ui->cmdUdelete->setEnabled(false);
        ui->cmdUedit->setEnabled(true); // its password may change
        fillObjects(ui->ListUserObjects, {});
        ui->cboUserGroup->setCurrentIndex(-1);
        m_userGroupText.clear();
        return;
    }
    ui->ListUserObjects->setEnabled(true);
    ui->cboUserGroup->setEnabled(true);
    ui->cmdUdelete->setEnabled(true);
    ui->cmdUedit->setEnabled(true);
    ui->Frames_0->setVisible(false);
    LoadUserRights();
    ui->Frames_0->setVisible(true);
}

void frmUser_Group::LoadUserRights() {
    const QSqlDatabase db = MainDatabase();
    QString error;
    const auto granted = UserGrants(db, m_userId, &error);
    if (!report(granted.has_value(), error))
        return;
    fillObjects(ui->ListUserObjects, *granted);
    const auto user = ReadSecurityUser(db, m_userId, &error);
    if (!report(error.isEmpty(), error))
        return;
    // Selected without being stored (the box stores only what the user picks).
    const int index = user ? FindListIndex(ui->cboUserGroup, QVariant(qlonglong(user->groupId)), true) : -1;
    ui->cboUserGroup->setCurrentIndex(index);
    m_userGroupText = ui->cboUserGroup->currentText();
}

void frmUser_Group::cboUserGroup_Click() {
    if (m_loading)
        return;
    const QString text = ui->cboUserGroup->currentText();
    if (text == m_userGroupText)
        return;
    const qint64 groupId = text.isEmpty() ? 0 : idAt(ui->cboUserGroup, ui->cboUserGroup->currentIndex());
    QString error;
    if (!report(SetUserGroup(MainDatabase(), m_userId, groupId, &error), error)) {
        LoadUserRights(); // show what is stored
        return;
    }
    m_userGroupText = text;
}

void frmUser_Group::cboGroups_Click() {
    const QString text = ui->cboGroups->currentText();
    if (text == m_groupName)
        return;
    m_groupName = text;
    m_groupId = idAt(ui->cboGroups, ui->cboGroups->currentIndex());
    ui->Frames_1->setVisible(false);
    LoadGroupRights();
    ui->Frames_1->setVisible(true);
}

void frmUser_Group::LoadGroupRights() {
    const QSqlDatabase db = MainDatabase();
    QString error;
    const auto granted = GroupGrants(db, m_groupId, &error);
    const auto users = granted ? ReadSecurityUsers(db, UserOrder::ByName, &error) : std::nullopt;
    if (!report(users.has_value(), error))
        return;
    fillObjects(ui->ListGroupObjects, *granted);
    m_loading = true;
    ui->ListUsers->clear();
    // The built-in administrator is never a member of a group.
    for (const SecurityUser &u : *users)
        if (!u.builtIn)
            AddListItem(ui->ListUsers, u.userName, u.id, u.groupId == m_groupId);
    ui->ListUsers->scrollToTop();
    m_loading = false;
}

void frmUser_Group::SSTab1_Click(int tab) {
    // Each tab shows fresh data whenever it comes to the front.
    if (tab == kGroupsTab) {
        m_groupName.clear();
        cboGroups_Click();
    } else if (tab == kUsersTab) {
        m_userName.clear();
        cboUsers_Click();
    }
}

void frmUser_Group::ListUserObjects_ItemCheck(QListWidgetItem *item) {
    if (m_loading)
        return;
    const bool ticked = item->checkState() == Qt::Checked;
    QString error;
    if (!report(SetUserRight(MainDatabase(), m_userId, idOf(item), ticked, &error), error))
        setMark(item, !ticked);
}

void frmUser_Group::ListGroupObjects_ItemCheck(QListWidgetItem *item) {
    if (m_loading)
        return;
    const bool ticked = item->checkState() == Qt::Checked;
    QString error;
    if (!report(SetGroupRight(MainDatabase(), m_groupId, idOf(item), ticked, &error), error))
        setMark(item, !ticked);
}

void frmUser_Group::ListUsers_ItemCheck(QListWidgetItem *item) {
    if (m_loading)
        return;
    const bool ticked = item->checkState() == Qt::Checked;
    if (m_builtIn.contains(idOf(item))) {
        setMark(item, false);
        return;
    }
    QString error;
    const bool ok = ticked ? SetUserGroup(MainDatabase(), idOf(item), m_groupId, &error)
                           : RemoveGroupMember(MainDatabase(), m_groupId, idOf(item), &error);
    if (!report(ok, error))
        setMark(item, !ticked);
}

void frmUser_Group::cmdUnew_Click() {
    frmUserAddEdit dialog(this);
    if (dialog.startUp(FormMode::Add, 0))
        RefreshUsers(Refresh::New, 0);
}

void frmUser_Group::cmdUedit_Click() {
    const qint64 id = idAt(ui->cboUsers, ui->cboUsers->currentIndex());
    frmUserAddEdit dialog(this);
    if (dialog.startUp(FormMode::Edit, id))
        RefreshUsers(Refresh::Edit, id);
}

void frmUser_Group::cmdUdelete_Click() {
    if (ShowMessage(QStringLiteral("Are you sure you want to delete this user?"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No, QStringLiteral("Delete User")) != QMessageBox::Yes)
        return;
    RefreshUsers(Refresh::Delete, idAt(ui->cboUsers, ui->cboUsers->currentIndex()));
}

void frmUser_Group::RefreshUsers(Refresh mode, qint64 userId) {
    const QSqlDatabase db = MainDatabase();
    QString error;
    switch (mode) {
    case Refresh::New: {
        const auto users = ReadSecurityUsers(db, UserOrder::ById, &error);
        if (!report(users.has_value(), error))
            return;
        {
            const QSignalBlocker quiet(ui->cboUsers);
            m_loading = true;
            for (const SecurityUser &u : *users) {
                if (FindListIndex(ui->cboUsers, QVariant(qlonglong(u.id)), true) >= 0)
                    continue;
                if (u.builtIn)
                    m_builtIn.insert(u.id);
                AddListItem(ui->cboUsers, u.userName, u.id);
                AddListItem(ui->ListUsers, u.userName, u.id, false);
            }
            m_loading = false;
            ui->cboUsers->setCurrentIndex(ui->cboUsers->count() - 1);
        }
        cboUsers_Click();
        return;
    }
    case Refresh::Edit: {
        const auto user = ReadSecurityUser(db, userId, &error);
        if (!report(error.isEmpty(), error) || !user)
            return;
        const int index = FindListIndex(ui->cboUsers, QVariant(qlonglong(userId)), true);
        if (index >= 0) {
            ui->cboUsers->setItemText(index, user->userName);
            if (index == ui->cboUsers->currentIndex())
                m_userName = user->userName;
        }
        const int member = FindListIndex(ui->ListUsers, QVariant(qlonglong(userId)), true);
        if (member >= 0)
            ui->ListUsers->item(member)->setText(user->userName);
        return;
    }
    case Refresh::Delete:
        if (!report(DeleteSecurityUser(db, userId, &error), error))
            return;
        removeById(ui->cboUsers, userId);
        removeById(ui->ListUsers, userId);
        if (ui->cboUsers->count() == 0) {
            ui->cmdUedit->setEnabled(false);
            ui->cmdUdelete->setEnabled(false);
            ui->ListUserObjects->setEnabled(false);
            ui->cboUserGroup->setEnabled(false);
            return;
        }
        {
            const QSignalBlocker quiet(ui->cboUsers);
            ui->cboUsers->setCurrentIndex(ui->cboUsers->count() - 1);
        }
        cboUsers_Click();
        return;
    }
}

void frmUser_Group::cmdGnew_Click() {
    frmGroupAddEdit dialog(this);
    if (dialog.startUp(FormMode::Add, 0))
        RefreshGroups(Refresh::New, 0);
}

void frmUser_Group::cmdGedit_Click() {
    const qint64 id = idAt(ui->cboGroups, ui->cboGroups->currentIndex());
    frmGroupAddEdit dialog(this);
    if (dialog.startUp(FormMode::Edit, id))
        RefreshGroups(Refresh::Edit, id);
}

void frmUser_Group::cmdGdelete_Click() {
    const qint64 id = idAt(ui->cboGroups, ui->cboGroups->currentIndex());
    QString error;
    const auto members = GroupMemberCount(MainDatabase(), id, &error);
    if (!report(members.has_value(), error))
        return;
    const QString question =
        *members == 0
            ? QStringLiteral("Are you sure you want to delete this group?")
            : QStringLiteral("This group is assigned to one or more users. If you delete this, those users "
                             "\rmay not be able to access the system. Are you sure you want to delete it?");
    if (ShowMessage(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                    QStringLiteral("Delete Group")) != QMessageBox::Yes)
        return;
    RefreshGroups(Refresh::Delete, id);
}

void frmUser_Group::RefreshGroups(Refresh mode, qint64 groupId) {
    const QSqlDatabase db = MainDatabase();
    QString error;
    switch (mode) {
    case Refresh::New: {
        const auto groups = ReadSecurityGroups(db, &error);
        if (!report(groups.has_value(), error))
            return;
        {
            const QSignalBlocker quiet(ui->cboGroups);
            // The empty entry takes a user out of every group; the first group brings it.
            if (ui->cboUserGroup->count() == 0)
                AddListItem(ui->cboUserGroup, QString(), 0);
            for (const SecurityGroup &g : *groups) {
                if (FindListIndex(ui->cboGroups, QVariant(qlonglong(g.id)), true) >= 0)
                    continue;
                AddListItem(ui->cboGroups, g.groupName, g.id);
                AddListItem(ui->cboUserGroup, g.groupName, g.id);
            }
            ui->cboGroups->setCurrentIndex(ui->cboGroups->count() - 1);
        }
        if (!ui->ListGroupObjects->isEnabled())
            setGroupControlsEnabled(true);
        cboGroups_Click();
        return;
    }
    case Refresh::Edit: {
        const auto group = ReadSecurityGroup(db, groupId, &error);
        if (!report(error.isEmpty(), error) || !group)
            return;
        for (QComboBox *box : {ui->cboGroups, ui->cboUserGroup}) {
            const int index = FindListIndex(box, QVariant(qlonglong(groupId)), true);
            if (index >= 0)
                box->setItemText(index, group->groupName);
        }
        if (idAt(ui->cboGroups, ui->cboGroups->currentIndex()) == groupId)
            m_groupName = group->groupName;
        if (idAt(ui->cboUserGroup, ui->cboUserGroup->currentIndex()) == groupId)
            m_userGroupText = group->groupName;
        return;
    }
    case Refresh::Delete: {
        if (!report(DeleteSecurityGroup(db, groupId, &error), error))
            return;
        // The shown user may have been a member: it now belongs to no group.
        const bool shownUserMoved = idAt(ui->cboUserGroup, ui->cboUserGroup->currentIndex()) == groupId;
        removeById(ui->cboGroups, groupId);
        {
            const QSignalBlocker quiet(ui->cboUserGroup);
            for (int i = ui->cboUserGroup->count() - 1; i >= 0; --i)
                if (idAt(ui->cboUserGroup, i) == groupId && !ui->cboUserGroup->itemText(i).isEmpty())
                    ui->cboUserGroup->removeItem(i);
            if (shownUserMoved) {
                ui->cboUserGroup->setCurrentIndex(
                    FindListIndex(ui->cboUserGroup, QVariant(qlonglong(0)), true));
                m_userGroupText = ui->cboUserGroup->currentText();
            }
        }
        if (ui->cboGroups->count() == 0) {
            setGroupControlsEnabled(false);
            return;
        }
        int highest = 0;
        for (int i = 1; i < ui->cboGroups->count(); ++i)
            if (idAt(ui->cboGroups, i) > idAt(ui->cboGroups, highest))
                highest = i;
        {
            const QSignalBlocker quiet(ui->cboGroups);
            ui->cboGroups->setCurrentIndex(highest);
        }
        cboGroups_Click();
        return;
    }
    }
}

void frmUser_Group::cmdClose_Click() {
    accept();
}
