#include "CustomersWindows.h"

#include "WindowCatalogue.h"
#include "frmQuoteNotes.h"
#include "frmQuoteRemarks.h"

void RegisterQuoteWindows(WindowCatalogue &catalogue) {
    // Opened by the customer window's View/Edit buttons with that window (or the button) as
    // parent, which is what they read and write; the customer window's own right was checked
    // when it opened.
    catalogue.addDialog(QStringLiteral("frmQuoteRemarks"), QString(), [](QWidget *parent) {
        frmQuoteRemarks remarks(parent);
        remarks.startUp();
    });
    catalogue.addDialog(QStringLiteral("frmQuoteNotes"), QString(), [](QWidget *parent) {
        frmQuoteNotes notes(parent);
        notes.startUp();
    });
}
