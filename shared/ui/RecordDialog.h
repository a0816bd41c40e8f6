#pragma once

#include "FormMode.h"

#include <QDialog>
#include <QString>

class QPushButton;

// The base of every add/edit dialog of the five programs (a department, an operation, a shift, a
// lookup row, a user...): a modal dialog that adds rows (FormMode Add), changes one (Edit) or,
// where a dialog shows a record read-only, lets it be read (Browse). The derived dialog lays out
// its own controls, names its buttons and its texts to the base once (setUp), opens through its
// own startUp (which calls setMode, fills the fields and runs exec) and is read back through its
// public members. The base does the rest the same way for every dialog:
// - the caption of the mode (where the dialog names one), and "OK and New" enabled in Add only;
// - OK: in Add and Edit it runs SaveRecord (the dialog's check and save, which says why it
//   refused) and closes the dialog Accepted only when that returns true; in Browse, where
//   nothing is saved, it closes Accepted at once;
// - OK and New (Add only): SaveRecord, then ClearForNext; the dialog stays open;
// - Cancel, Esc and the close box reject;
// - the size: fixed at what its controls need, unless the dialog sizes itself;
// - the place: centred on the screen each time it shows, over the main window the first time, or
//   wherever Qt puts a dialog over its parent;
// - F1: the help topic of the mode (a dialog that names no topic has no F1).
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    ~RecordDialog() override;

    FormMode mode() const { return m_mode; }
    // The help topic of the current mode; 0 when the dialog names none.
    int helpContext() const;

    // The buttons' work, also for code that presses them.
    void cmdOK_Click();
    void cmdOKNew_Click();
    void cmdCancel_Click();

protected:
    enum class Placement {
        Screen,     // centred on the screen, each time it shows
        MainWindow, // centred over the main window (the screen when none shows), the first time
        Parent,     // where Qt places a dialog: over its parent
    };
    struct Setup {
        // The captions by mode; an empty one leaves the caption as the dialog sets it.
        QString captionAdd;
        QString captionEdit;
        QString captionBrowse;
        int helpAdd = 0;
        int helpEdit = 0;
        int helpBrowse = 0;
        Placement placement = Placement::Screen;
        // Fixed at the size its controls need (no maximise, no resize); false leaves the size to
        // the dialog.
        bool fixedSize = true;
    };
    struct Buttons {
        QPushButton *ok = nullptr;
        QPushButton *cancel = nullptr;
        QPushButton *okNew = nullptr; // "OK and New", where the dialog has one
    };

    explicit RecordDialog(QWidget *parent = nullptr);
    // Wires the buttons and F1, and fixes the size; called once the controls are laid out.
    void setUp(const Setup &setup, const Buttons &buttons);
    // Captions known only when the dialog opens (e.g. by the kind of row it works on).
    void setCaptions(const QString &add, const QString &edit, const QString &browse = QString());
    // Sets the mode: its caption, and OK and New enabled in Add only.
    void setMode(FormMode mode);
    bool isNew() const { return m_mode == FormMode::Add; }

    // The check and the save of OK and of OK and New (Add and Edit): tests what was typed and
    // stores it, saying why it refused and putting the focus where the fault is. True closes the
    // dialog (OK) or clears it for the next row (OK and New).
    virtual bool SaveRecord() = 0;
    // After OK and New saved: empties the fields the next row is typed into, and puts the focus
    // into the first of them.
    virtual void ClearForNext() {}

    void showEvent(QShowEvent *event) override;

private:
    void applyCaption();

    Setup m_setup;
    Buttons m_buttons;
    FormMode m_mode = FormMode::Add;
    bool m_placed = false;
};
