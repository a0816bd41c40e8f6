#pragma once

#include "FindOneBox.h"

#include <memory>

namespace Ui {
class frmPOGoto;
}

// The purchase-order window's "&Goto" box ("Goto a Purchase Order"): digits only, as many as a
// 64-bit order number has; "&OK" is enabled while the box holds something. It hands the text back;
// the purchase-order window looks the number up.
class frmPOGoto : public FindOneBox {
    Q_OBJECT
public:
    explicit frmPOGoto(QWidget *parent = nullptr);
    ~frmPOGoto() override;

    // The kind the box is started with.
    static inline const QString kKind = QStringLiteral("PO");
    // 9223372036854775807 has 19 digits; a longer or larger number is no order's.
    static constexpr int kNumberLimit = 19;

    void selString_Change();

private:
    std::unique_ptr<Ui::frmPOGoto> ui;
};
