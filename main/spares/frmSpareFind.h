#pragma once

#include "FindOneBox.h"
#include "frmSpareFound.h"

#include <QString>
#include <memory>

namespace Ui {
class frmSpareFind;
}

// "Goto Spare Part": asks for a part number and lists the batches whose part number begins with
// it, each hyphen standing for any one character (PartPattern). A blank entry asks first, then
// lists every batch that has a part number. List closes the dialog and opens the found list
// (frmSpareFound), whose Select hands the chosen batch to `chosen`; the dialog's startUp returns
// once the list has closed too. The box refuses tilde, apostrophe and vertical bar as they are
// typed, and takes at most 25 characters.
class frmSpareFind : public FindOneBox {
    Q_OBJECT
public:
    explicit frmSpareFind(SpareBatchChosen chosen, QWidget *parent = nullptr);
    ~frmSpareFind() override;

    static constexpr int kPartLimit = 25;

    // The typed part number followed by "*", or a lone "*" for a blank entry; set by List.
    QString FindData;

    // The pattern a typed part number searches with: PartPattern of it, or "*" when it is blank
    // (empty or spaces only).
    static QString searchPattern(const QString &typed);

    // Shows the dialog modally; returns when it, and the found list it opened, have closed.
    void startUp();

    void cmdFind_Click();
    void cndCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::frmSpareFind> ui;
    SpareBatchChosen m_chosen;
};
