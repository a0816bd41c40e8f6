#pragma once

#include "SystemSettingsRules.h"

#include <QDialog>
#include <memory>

class LookupList;

namespace Ui {
class frmSystemSettings;
}

// The shop's preferences: its own name and address, the defaults of new customers, vendors
// and purchase orders, the default shop rates, and the shop floor's badge security and
// quantity prompt, all in the one SystemSettings row. Opened modally from the main window.
// Stands on a plain QDialog: the one settings row, always edited, never added or deleted.
class frmSystemSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmSystemSettings(QWidget *parent = nullptr);
    ~frmSystemSettings() override;

    // Reads the lists and the row into the controls. False, after telling the user why,
    // when there is no row to edit or it cannot be read: the window is then not shown.
    bool Form_Load();

    // Runs the window modally when Form_Load succeeds.
    static void startUp(QWidget *parent);

    // Apply, then close; the window stays open when Apply did not save.
    void cmdOK_Click();
    // Apply: saves the row and stays open. True when the row was saved.
    bool cmdUpdate_Click();
    // Cancel: closes; what was not applied is dropped.
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The preferences as the controls hold them; false (after telling the user and putting
    // the focus on the box) when a box's text is refused.
    bool readControls(SystemPreferences *values);
    void fillControls(const SystemPreferences &values);
    void refuse(QWidget *box, const QString &message);
    void setButtonsEnabled(bool enabled);

    std::unique_ptr<Ui::frmSystemSettings> ui;
    LookupList *m_state = nullptr;
    LookupList *m_country = nullptr;
    LookupList *m_terms = nullptr;
    LookupList *m_vterms = nullptr;
    LookupList *m_pstate = nullptr;
    LookupList *m_pcountry = nullptr;
    // The row as it was read or last saved: boxes showing these values are written back
    // as they are.
    SystemPreferences m_stored;
};
