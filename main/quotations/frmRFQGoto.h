#pragma once

#include "FindOneBox.h"

#include <memory>

namespace Ui {
class frmRFQGoto;
}

// The quotation window's "&Goto" box ("Goto Group"): digits only, as many as a 64-bit group number
// has; "&OK" is enabled while the box holds something. askGroup asks until a stored group is named;
// the quotation window goes to it. On the one-value find box base.
class frmRFQGoto : public FindOneBox {
    Q_OBJECT
public:
    explicit frmRFQGoto(QWidget *parent = nullptr);
    ~frmRFQGoto() override;

    static inline const QString kKind = QStringLiteral("RFQ");
    // 9223372036854775807 has 19 digits; a longer or larger number is no group's.
    static constexpr int kNumberLimit = 19;

    // Asks for a group number until a stored group's is typed (returned) or the user gives up (0).
    static qint64 askGroup(QWidget *parent);

    void selString_Change();

private:
    std::unique_ptr<Ui::frmRFQGoto> ui;
};
