#pragma once

#include "CribRules.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui {
class frmFolderNewEdit;
}
class QLineEdit;
class QPushButton;

namespace Crib {

class frmTree;

// The folder editor of both trees, one design: frmTypeNewEdit for the tool types and
// frmLocationNewEdit for the tool locations, with their own box, captions and messages. It makes a
// folder under a parent or renames one, each save one transaction with its duplicate test, and then
// brings the explorer (which may be absent) up to date by the folder's key.
class frmFolderNewEdit : public QDialog {
    Q_OBJECT
public:
    frmFolderNewEdit(FolderTable table, frmTree *explorer, QWidget *parent = nullptr);
    ~frmFolderNewEdit() override;

    // Prepares the window for "New" (a folder under parentId, whose path or name the caption shows)
    // or "Edit" (folderId renamed from description), shows it modally and returns when it has
    // closed; saved tells whether a save of this opening succeeded.
    void Startup(const QString &mode, qint64 folderId, const QString &description, qint64 parentId,
                 const QString &parentPath, bool &saved);
    // The checks of the text as typed (number, blank, backslash, duplicate), each refusal said with the
    // focus put into the box.
    void ValidData(bool &valid);
    // The write and the explorer's update; a refusal or failure is said and the window stays.
    void SaveRecord(bool &done);

    QLineEdit *box() const;
    QPushButton *okNewButton() const;

    void cmdOK_Click();
    void cmdOKNew_Click();

private:
    std::unique_ptr<Ui::frmFolderNewEdit> ui;
    FolderTable m_table;
    QPointer<frmTree> m_explorer;
    QString m_mode;
    qint64 m_folderId = 0;
    qint64 m_parentId = 0;
    bool m_saved = false;
};

} // namespace Crib
