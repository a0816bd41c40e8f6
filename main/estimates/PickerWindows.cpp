#include "EstimatesWindows.h"

#include "EstimateStore.h"
#include "Globals.h"
#include "MessageBox.h"
#include "PickerClients.h"
#include "PickerRules.h"
#include "RecordTarget.h"
#include "SharedPickers.h"
#include "WindowCatalogue.h"
#include "frmAssemblyInfo.h"
#include "frmCreatJob.h"
#include "frmEstFind.h"
#include "frmEstFound.h"
#include "frmEstOperNote.h"
#include "frmInsItem.h"
#include "frmInsOper.h"
#include "frmTblPopup.h"

namespace {
const QString kEstimateRight = QStringLiteral("mnuFileEstimate");

// "&Goto Est" on its own: asks for a number and moves the estimate window there.
void gotoEstimateNumber(QWidget *parent) {
    QString typed;
    {
        frmEstFind find(parent);
        find.startUp(QStringLiteral("Estimate"), typed);
    }
    const std::optional<qint64> number = EstimateNumberAnswer(typed);
    if (!number)
        return;
    if (!GoToRecordIn(QStringLiteral("frmEstimate"), *number, parent))
        ShowMessage(QStringLiteral("Estimate No. %1 does not exist!").arg(*number), QMessageBox::Information);
}
} // namespace

void RegisterPickerWindows(WindowCatalogue &catalogue) {
    // The pickers are made by the windows that read their results back (estimate, job, purchase
    // order and quotation item editors), whose own right was checked when they opened.
    // The value pick list has nothing to list until a caller hands it a statement.
    catalogue.addDialog(QStringLiteral("frmTblPopup"), QString(), [](QWidget *) {});
    // The job window lists its part and PO numbers and opens its assembly tree through these.
    Pickers().pickValue = [](QWidget *parent, const QString &sql, const QVariantList &values, const QString &title,
                             const QString &emptyMessage) -> std::optional<QString> {
        frmTblPopup popup(parent);
        if (!popup.startUp(sql, values, title, emptyMessage))
            return std::nullopt;
        return popup.SelValue;
    };
    Pickers().assemblyTree = [](QWidget *parent, qint64 number, qint64 custId, const QString &poOrRfq,
                                const QString &kind, bool activeOnly) {
        frmAssemblyInfo tree(parent);
        tree.startUp(number, custId, poOrRfq, kind, activeOnly);
    };
    // A parent that is a picker client (the job window) is asked what to leave out and given the
    // choice.
    catalogue.addDialog(QStringLiteral("frmInsOper"), QString(), [](QWidget *parent) {
        frmInsOper picker(parent);
        auto *client = dynamic_cast<OperPickerClient *>(parent);
        if (client)
            picker.ExcludeOper = client->pickerExcludedOperations();
        picker.startUp();
        if (client && picker.SelOperNo != 0)
            client->pickerOperationChosen({picker.SelOperNo, picker.SelDescription, picker.SelOperType,
                                           picker.SelOperShopRate, picker.defaultNotes, picker.BeforeFlag});
    });
    catalogue.addDialog(QStringLiteral("frmInsItem"), QString(), [](QWidget *parent) {
        frmInsItem picker(parent);
        auto *client = dynamic_cast<ItemPickerClient *>(parent);
        if (client)
            picker.ExcludeItem = client->pickerExcludedItems();
        picker.load();
        if (!picker.OkToShow)
            return;
        picker.startUp();
        if (client && !picker.SelItemNo.isEmpty())
            client->pickerItemsChosen({picker.SelItemNo, picker.SelDescription, picker.SelUnit,
                                       picker.SelUnitprice, picker.BeforeFlag});
    });
    // Reached from the estimate window's browse buttons, so they need its right; no menu item's.
    catalogue.add({QStringLiteral("frmEstFind"), kEstimateRight, QString(), false, {}, gotoEstimateNumber});
    catalogue.add({QStringLiteral("frmEstFound"), kEstimateRight, QString(), false, {}, [](QWidget *parent) {
                       GotoEstimatePart(parent);
                   }});
    catalogue.add(
        {QStringLiteral("frmEstOperNote"), kEstimateRight, QString(), false, {}, [](QWidget *parent) {
             frmEstOperNote editor(parent);
             editor.startUp(FormMode::Browse, QString(), 0, QString(), QString());
         }});
    // The assembly tree is opened by the estimate and job windows with their record; opened by
    // its name alone it shows the tree of the estimate the estimate window shows, when that window
    // is open and shows a stored one, read as stored.
    catalogue.addDialog(QStringLiteral("frmAssemblyInfo"), QString(), [](QWidget *parent) {
        const std::optional<RecordShown> shown = RecordShownIn(QStringLiteral("frmEstimate"));
        if (!shown || shown->key <= 0)
            return;
        QString error;
        const std::optional<EstimateRecord> estimate = LoadEstimate(MainDatabase(), shown->key, &error);
        if (!estimate) {
            if (!error.isEmpty())
                ShowMessage(error, QMessageBox::Critical);
            return;
        }
        frmAssemblyInfo tree(parent);
        tree.startUp(estimate->estNo, estimate->custId, estimate->rfqNo, QStringLiteral("Estimate"), false);
    });
    // The estimate window makes a job through it, so it needs the job right, asked when pressed.
    catalogue.add({QStringLiteral("frmCreatJob"),
                   QStringLiteral("mnuFileJob"),
                   QString(),
                   false,
                   {},
                   [](QWidget *parent) {
                       frmCreatJob dialog(parent);
                       dialog.startUp(JobBreakTable(), QString(), QString());
                   }});
}
