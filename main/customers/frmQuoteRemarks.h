#pragma once

#include "QuoteTextDialog.h"

#include <memory>

namespace Ui {
class frmQuoteRemarks;
}

// The quote remarks, which the customer sees on quotations (the customer's QteRemark).
// Opened by its View/Edit button of the customer window, which it reads when it opens.
// Stands on QuoteTextDialog.
class frmQuoteRemarks : public QuoteTextDialog {
    Q_OBJECT
public:
    // opener: the customer window or one of its controls.
    explicit frmQuoteRemarks(QWidget *opener);
    ~frmQuoteRemarks() override;

private:
    std::unique_ptr<Ui::frmQuoteRemarks> ui;
};
