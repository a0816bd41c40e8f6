#pragma once

#include "FindOneBox.h"

#include <memory>

class frmRFQ;

namespace Ui {
class frmRFQGoto;
}

// The quotation window's "&Goto" box ("Goto Group"): digits only, as many as a 64-bit group number
// has; "&OK" is enabled while the box holds something. goToGroup asks and moves the window.
class frmRFQGoto : public FindOneBox {
    Q_OBJECT
public:
    explicit frmRFQGoto(QWidget *parent = nullptr);
    ~frmRFQGoto() override;

    static inline const QString kKind = QStringLiteral("RFQ");
    // 9223372036854775807 has 19 digits; a longer or larger number is no group's.
    static constexpr int kNumberLimit = 19;

    // Asks for a group number until one is found (the window goes to it) or the user gives up.
    static void goToGroup(frmRFQ *rfq);

    void selString_Change();

private:
    std::unique_ptr<Ui::frmRFQGoto> ui;
};
