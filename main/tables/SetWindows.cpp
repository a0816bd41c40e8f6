#include "TablesWindows.h"

#include "WindowCatalogue.h"
#include "frmDefNew.h"
#include "frmDefSet.h"
#include "frmSelOper.h"

void RegisterSetWindows(WindowCatalogue &catalogue) {
    // Upkeep of the sets from the Tables menu; a new estimate or job makes the window itself to
    // read back the set chosen.
    catalogue.addDialog(QStringLiteral("frmDefSet"), QStringLiteral("mnuTablesDefaultOperations"),
                        [](QWidget *) {
                            frmDefSet sets;
                            sets.startUp();
                        });
    // The editor goes with the sets' upkeep: the same right, whoever opened the sets window.
    catalogue.add({QStringLiteral("frmDefNew"),
                   QStringLiteral("mnuTablesDefaultOperations"),
                   QString(),
                   false,
                   {},
                   [](QWidget *parent) {
                       frmDefNew editor(parent);
                       editor.startUp();
                   }});
    // The picker of a new estimate or job, which make it themselves to read back SelOpers;
    // their own right was checked when they opened.
    catalogue.addDialog(QStringLiteral("frmSelOper"), QString(), [](QWidget *parent) {
        frmSelOper picker(parent);
        picker.startUp();
    });
}
