#pragma once

#include "ListMember.h"
#include "RecordDialog.h"

#include <QStringList>
#include <memory>

namespace Ui {
class ListDialog;
}

// The modal add/edit dialog of a lookup table, its boxes made from the member's fields. It reads
// and stores its own row: startUp(FormMode::Add, 0) adds rows, startUp(FormMode::Edit, key) edits
// the row of that key. "OK and New" stores and empties the dialog for the next row. Refusals are
// shown titled with the dialog's caption.
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class ListDialog : public RecordDialog {
    Q_OBJECT
public:
    ~ListDialog() override;

    const ListMember &member() const;

    // Shows the dialog modally; true when at least one row was stored while it was open (for some
    // members whenever it was shown, so the list is read again after each use). False without
    // showing it when the row to edit has gone.
    bool startUp(FormMode mode, qint64 key);

    bool isEditing() const { return mode() == FormMode::Edit; }
    qint64 key() const { return m_key; }
    bool saved() const { return m_saved; }
    // The box of a field by its control name.
    QWidget *field(const QString &control) const;
    // What the boxes hold, one text for each field in order.
    QStringList entry() const;

protected:
    ListDialog(ListKind kind, QWidget *parent);
    void keyPressEvent(QKeyEvent *event) override;
    bool SaveRecord() override;
    void ClearForNext() override;

private:
    void buildFields();
    bool LoadEntry(qint64 key);
    void ClearEntry();
    void LoadUnitList();
    // Checks and stores the entry in one transaction; shows what refused it.
    bool SaveEntry();
    void focusField(const QString &control);

    ListKind m_kind;
    std::unique_ptr<Ui::ListDialog> ui;
    QList<QWidget *> m_boxes; // one for each field
    qint64 m_key = 0;
    bool m_saved = false;
    QString m_title;
    QString m_loaded; // the first field as loaded for Edit
};
