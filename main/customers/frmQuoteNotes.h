#pragma once

#include "QuoteTextDialog.h"

#include <memory>

namespace Ui {
class frmQuoteNotes;
}

// The quote notes, for the shop's own eyes only (the customer's OurNotes).
// Opened by its View/Edit button of the customer window, which it reads when it opens.
// Stands on QuoteTextDialog.
class frmQuoteNotes : public QuoteTextDialog {
    Q_OBJECT
public:
    // opener: the customer window or one of its controls.
    explicit frmQuoteNotes(QWidget *opener);
    ~frmQuoteNotes() override;

private:
    std::unique_ptr<Ui::frmQuoteNotes> ui;
};
