#pragma once

#include "RecordDialog.h"
#include "SecurityRules.h"

#include <optional>

class QPushButton;

// What the user and group dialogs share: mode Add adds rows (OK and New keeps the dialog open for
// the next), mode Edit changes one row; the dialog stores its rows itself and tells its caller
// only whether it did. A refusal names the field to correct; a row deleted on another workstation
// meanwhile is said and the dialog closes.
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class SecurityAddEdit : public RecordDialog {
    Q_OBJECT
public:
    // Shows the dialog modally and returns true when at least one row was stored while it
    // was open. An Edit of a row that no longer exists says so and does not show it.
    bool startUp(FormMode mode, qint64 id);
    // What startUp does before the dialog shows; false when it is not to show.
    bool prepare(FormMode mode, qint64 id);
    bool saved() const { return m_saved; }

protected:
    // noun: "User" or "Group", for the captions "New User", "Edit Group".
    SecurityAddEdit(QString noun, QWidget *parent);
    // Connects the dialog's three buttons and fixes its size; called once the form is set up.
    void connectButtons(QPushButton *ok, QPushButton *okNew, QPushButton *cancel);

    qint64 rowID() const { return m_id; }

    // Fills the fields from the row rowID(); false after saying why (read failure, row gone).
    virtual bool load() = 0;
    virtual void ClearFields() = 0;
    virtual std::optional<Refusal> validate() = 0;
    virtual SaveResult save() = 0;
    // "... not found" for the row rowID().
    virtual QString notFoundMessage() const = 0;
    // The field that gets the focus for the next new row.
    virtual QWidget *firstField() const = 0;

    // For load(): says the read error or that the row is gone; true when the row was read.
    bool loaded(const QString &error, bool found);

    bool SaveRecord() override;
    void ClearForNext() override;

private:
    bool validateEntry();
    bool saveEntry();
    void showRefusal(const Refusal &refusal);

    QString m_noun;
    qint64 m_id = 0;
    bool m_saved = false;
};
