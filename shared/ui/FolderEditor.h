#pragma once

#include "RecordDialog.h"

#include <QList>
#include <QMessageBox>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class FolderEditor;
}
class QLineEdit;
class QPushButton;

// The folder editor of every folder tree (the inventory's item types and locations, the crib's tool
// types and locations), on RecordDialog: one box for the folder's name under a parent, in Add for
// a new folder (OK and New makes the next one under the same parent) or in Edit to rename one. The
// tree's own editor derives from it, names the window and its controls as its program always has
// (FolderEditor::Names) and gives the tree's rules: checkName tests what was typed, writeName
// stores it in one transaction; each says its own refusal. What was written is read back
// through savedFolders(), for the window that opened it to act on.
class FolderEditor : public RecordDialog {
    Q_OBJECT
public:
    ~FolderEditor() override;

    QLineEdit *box() const;
    QPushButton *okNewButton() const;
    // A folder written: its key and its name as stored.
    struct SavedFolder {
        qint64 id = 0;
        QString name;
    };
    // Whether a folder was written while the dialog was open, and each one written, in turn (OK
    // and New may write several).
    bool saved() const { return !m_saved.isEmpty(); }
    const QList<SavedFolder> &savedFolders() const { return m_saved; }

protected:
    struct Names {
        QString window;    // the dialog's object name
        QString box;       // the name box's
        QString okNew;     // OK and New's
        QString okNewText; // OK and New's caption
        QString frameTitle;
        int maxLength = 0;
        Placement placement = Placement::MainWindow;
        bool fixedSize = true;
    };

    FolderEditor(const Names &names, QWidget *parent);

    // Opens the dialog modally for a new folder, the box empty, or to rename one whose name the box
    // shows (selected when selectAll); returns when it closes.
    void openAdd(const QString &caption);
    void openEdit(const QString &caption, const QString &name, bool selectAll);

    // The tree's check of the name as typed; false when refused, the reason said.
    virtual bool checkName(const QString &name) = 0;
    // The tree's write of the name; nullopt when nothing was written, the reason said.
    virtual std::optional<SavedFolder> writeName(const QString &name) = 0;
    // Says a refusal and puts the focus back into the box for another try.
    void refuse(const QString &text, QMessageBox::Icon icon);

    bool SaveRecord() final;
    void ClearForNext() override;

private:
    void run();

    std::unique_ptr<Ui::FolderEditor> ui;
    QList<SavedFolder> m_saved;
};
