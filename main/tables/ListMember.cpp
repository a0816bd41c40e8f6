#include "ListMember.h"

#include "CodedValues.h"

#include <QHash>

namespace {
const QString kDescriptionBlank = QStringLiteral("Description may not be blank!");
const QString kCodeBlank = QStringLiteral("Postal Abbreviation may not be blank!");
const QStringList kButtons = {QStringLiteral("cmdNew"), QStringLiteral("cmdEdit"),
                              QStringLiteral("cmdDelete"), QStringLiteral("cmdClose")};

ListField textField(const QString &control, const QString &label, const QString &column, int maxLength,
                    const QString &blankMessage, bool unique) {
    ListField field;
    field.control = control;
    field.label = label;
    field.column = column;
    field.maxLength = maxLength;
    field.blankMessage = blankMessage;
    field.unique = unique;
    return field;
}

ListMember fixedCost() {
    ListMember m;
    m.kind = ListKind::FixedCost;
    m.table = QStringLiteral("MiscItems");
    m.key = QStringLiteral("ItemNo");
    m.orderBy = QStringLiteral("Description");
    m.listName = QStringLiteral("frmMiscItems");
    m.caption = QStringLiteral("Fixed Cost Items");
    m.columns = {
        {QStringLiteral("Description"), QStringLiteral("Description"), 0.4},
        {QStringLiteral("Unit"), QStringLiteral("UnitOfMeasure"), 0.1},
        {QStringLiteral("Unit Price"), QStringLiteral("UnitPrice"), 0.2, ListFormat::Money, Qt::AlignRight},
        {QStringLiteral("No."), QStringLiteral("ItemNo"), 0.11, ListFormat::Number, Qt::AlignRight}};
    m.inUseTables = {QStringLiteral("JobMiscCost"), QStringLiteral("EstMiscCost")};
    m.inUseColumn = QStringLiteral("ItemNo");
    m.inUseMessage = QStringLiteral(
        "This fixed cost item has been included in either an estimate or a job. It cannot be deleted!");
    m.dialogName = QStringLiteral("frmMIAddEdit");
    m.newCaption = QStringLiteral("New Fixed Cost Item");
    m.editCaption = QStringLiteral("Edit Fixed Cost Item");
    ListField units =
        textField(QStringLiteral("cboUnitofMeasure"), QStringLiteral("Units"),
                  QStringLiteral("UnitOfMeasure"), 10, QStringLiteral("Units may not be blank!"), false);
    units.kind = FieldKind::Units;
    units.blankTrimmed = true;
    units.filtered = false;
    ListField price;
    price.control = QStringLiteral("txtUnitPrice");
    price.label = QStringLiteral("Unit Price $");
    price.column = QStringLiteral("UnitPrice");
    price.kind = FieldKind::Price;
    price.filtered = false;
    m.fields = {textField(QStringLiteral("txtDescription"), QStringLiteral("Description"),
                          QStringLiteral("Description"), 50, kDescriptionBlank, true),
                units, price};
    m.notFound = QStringLiteral(" item no. not found! MiscItems table may need to be fixed!");
    m.okNewBeforeCancel = false;
    return m;
}

ListMember lineItemType() {
    ListMember m;
    m.kind = ListKind::LineItemType;
    m.table = QStringLiteral("LineItemType");
    m.key = QStringLiteral("Index");
    m.orderBy = QStringLiteral("Code");
    m.listName = QStringLiteral("frmLine");
    m.caption = QStringLiteral("Line Item Type");
    m.columns = {{QStringLiteral("Description"), QStringLiteral("Code"), 0.92}};
    m.protectedCodes = {QLatin1String(LineItemCode::Overhead), QLatin1String(LineItemCode::Estimate),
                        QLatin1String(LineItemCode::Job), QLatin1String(LineItemCode::Stock)};
    m.editProtectedMessage =
        QStringLiteral("You cannot edit Overhead, Estimate, Job, or Stock in Line Item Types!");
    m.deleteProtectedMessage =
        QStringLiteral("You cannot delete Overhead, Estimate, Job, or Stock from Line Item Types!");
    m.dialogName = QStringLiteral("frmLineAddEdit");
    m.newCaption = QStringLiteral("New Line Item Type");
    m.editCaption = QStringLiteral("Edit Line Item Type");
    m.fields = {textField(QStringLiteral("txtDescription"), QStringLiteral("Description:"),
                          QStringLiteral("Code"), 30, kDescriptionBlank, true)};
    m.notFound = QStringLiteral(" not found! Line Item Type table may need to be fixed!");
    return m;
}

ListMember unitOfMeasure() {
    ListMember m;
    m.kind = ListKind::UnitOfMeasure;
    m.table = QStringLiteral("UnitOfMeasure");
    m.key = QStringLiteral("Index");
    m.orderBy = QStringLiteral("Code");
    m.listName = QStringLiteral("frmUnitOfMeasure");
    m.caption = QStringLiteral("Units Of Measure");
    m.columns = {{QStringLiteral("Unit"), QStringLiteral("Code"), 0.28},
                 {QStringLiteral("Description"), QStringLiteral("Description"), 0.58}};
    m.dialogName = QStringLiteral("frmUMAddEdit");
    m.newCaption = QStringLiteral("New Unit Of Measure");
    m.editCaption = QStringLiteral("Edit Unit Of Measure");
    m.fields = {textField(QStringLiteral("txtCode"), QStringLiteral("Unit"), QStringLiteral("Code"), 10,
                          QStringLiteral("Unit may not be blank!"), true),
                textField(QStringLiteral("txtDescription"), QStringLiteral("Description"),
                          QStringLiteral("Description"), 30, kDescriptionBlank, false)};
    m.notFound = QStringLiteral(" not found! UnitOfMeasure table may need to be fixed!");
    return m;
}

ListMember addressLookup(ListKind kind) {
    const bool state = kind == ListKind::State;
    ListMember m;
    m.kind = kind;
    m.table = state ? QStringLiteral("States") : QStringLiteral("Country");
    m.key = QStringLiteral("ID");
    const QString name = state ? QStringLiteral("Description") : QStringLiteral("Country");
    m.orderBy = name;
    m.listName = state ? QStringLiteral("frmStates") : QStringLiteral("frmCountry");
    m.caption = state ? QStringLiteral("States / Provinces") : QStringLiteral("Countries");
    m.columns = {{QStringLiteral("Description"), name, 0.46},
                 {QStringLiteral("Postal Abbreviation"), QStringLiteral("Code"), 0.4}};
    m.buttonsFirst = !state;
    m.dialogName = state ? QStringLiteral("frmStateAddEdit") : QStringLiteral("frmCountryAddEdit");
    m.newCaption = state ? QStringLiteral("New State/Province") : QStringLiteral("New Country");
    m.editCaption = state ? QStringLiteral("Edit State/Province") : QStringLiteral("Edit Country");
    m.fields = {
        textField(QStringLiteral("txtDescription"),
                  state ? QStringLiteral("Description") : QStringLiteral("Description:"), name, 25,
                  kDescriptionBlank, true),
        textField(QStringLiteral("txtCode"),
                  state ? QStringLiteral("Postal Abbreviation") : QStringLiteral("Postal Abbreviation:"),
                  QStringLiteral("Code"), 10, kCodeBlank, true)};
    m.notFound = state ? QStringLiteral(" ID not found! States table may need to be fixed!")
                       : QStringLiteral(" ID not found! Country table may need to be fixed!");
    m.lookup = m.table;
    return m;
}

ListMember scrapReason() {
    ListMember m;
    m.kind = ListKind::ScrapReason;
    m.table = QStringLiteral("ScrapReasons");
    m.key = QStringLiteral("ID");
    m.orderBy = QStringLiteral("Description");
    m.listName = QStringLiteral("frmScrapReasons");
    m.caption = QStringLiteral("Scrap Reasons");
    m.columns = {{QStringLiteral("Description"), QStringLiteral("Description"), 0.9}};
    m.scrollAllowance = false;
    m.dialogName = QStringLiteral("frmScrapReasonsAddEdit");
    m.newCaption = QStringLiteral("New Scrap Reason");
    m.editCaption = QStringLiteral("Edit Scrap Reason");
    m.fields = {textField(QStringLiteral("txtDescription"), QStringLiteral("Description"),
                          QStringLiteral("Description"), 40, kDescriptionBlank, true)};
    m.notFound = QStringLiteral(" not found! Scrap Reasons table may need to be fixed!");
    m.okNewBeforeCancel = false;
    return m;
}

ListMember terms() {
    ListMember m;
    m.kind = ListKind::Terms;
    m.table = QStringLiteral("Terms");
    m.key = QStringLiteral("Index");
    m.orderBy = QStringLiteral("Description");
    m.listName = QStringLiteral("frmTerms");
    m.caption = QStringLiteral("Terms");
    m.columns = {{QStringLiteral("Description"), QStringLiteral("Description"), 0.92}};
    m.dialogName = QStringLiteral("frmTermsAddEdit");
    m.newCaption = QStringLiteral("New Terms");
    m.editCaption = QStringLiteral("Edit Terms");
    m.frameCaption = QStringLiteral("Term Properties");
    ListField days;
    days.control = QStringLiteral("txtNetDue");
    days.label = QStringLiteral("Net Due in");
    days.column = QStringLiteral("NetDue");
    days.maxLength = 3;
    days.kind = FieldKind::Days;
    days.filtered = false;
    days.after = QStringLiteral("Days");
    m.fields = {textField(QStringLiteral("txtDescription"), QStringLiteral("Description:"),
                          QStringLiteral("Description"), 30, kDescriptionBlank, true),
                days};
    m.notFound = QStringLiteral(" not found! Terms table may need to be fixed!");
    m.insertZero = {QStringLiteral("QBSent")};
    m.lookup = m.table;
    return m;
}

ListMember manufacturer() {
    ListMember m;
    m.kind = ListKind::Manufacturer;
    m.table = QStringLiteral("Manufacturer");
    m.key = QStringLiteral("ID");
    m.orderBy = QStringLiteral("Company");
    m.listName = QStringLiteral("frmManufacturer");
    m.caption = QStringLiteral("Manufacturer");
    m.listControl = QStringLiteral("lvMain");
    m.columns = {{QStringLiteral("Company Name"), QStringLiteral("Company"), 0.98}};
    m.buttons = {QStringLiteral("cmdDelete"), QStringLiteral("cmdEdit"), QStringLiteral("cmdNew"),
                 QStringLiteral("cmdClose")};
    m.inUseTables = {QStringLiteral("Items"), QStringLiteral("POItem"), QStringLiteral("RFQItem")};
    m.inUseColumn = QStringLiteral("Manufacturer");
    m.inUseByName = true;
    m.inUseMessage = QStringLiteral(
        "This manufacturer has been used on an Inventory, PO, or RFQ item. It cannot be deleted!");
    m.dialogName = QStringLiteral("frmManuAddEdit");
    m.newCaption = QStringLiteral("Add Manufacturer");
    m.editCaption = QStringLiteral("Edit Manufacturer");
    m.frameCaption = QStringLiteral("Manufacturer");
    ListField company = textField(QStringLiteral("txtManufacturer"), QStringLiteral("Company"),
                                  QStringLiteral("Company"), 100, QString(), true);
    company.filtered = false;
    m.fields = {company};
    m.duplicateFocus = company.control;
    m.duplicateMessage = QStringLiteral("A Manufacturer already exists with that company name.");
    m.duplicateTitle = QStringLiteral("System Message");
    m.silentBlank = true;
    m.unchangedCloses = true;
    m.notFound = QStringLiteral(" not found! Manufacturer table may need to be fixed!");
    m.okNewText = QStringLiteral("OK And &New");
    m.plainButtons = true;
    m.reloadAlways = true;
    m.centreOnMain = true;
    return m;
}

ListMember make(ListKind kind) {
    ListMember m;
    switch (kind) {
    case ListKind::FixedCost:
        m = fixedCost();
        break;
    case ListKind::LineItemType:
        m = lineItemType();
        break;
    case ListKind::UnitOfMeasure:
        m = unitOfMeasure();
        break;
    case ListKind::State:
    case ListKind::Country:
        m = addressLookup(kind);
        break;
    case ListKind::ScrapReason:
        m = scrapReason();
        break;
    case ListKind::Terms:
        m = terms();
        break;
    case ListKind::Manufacturer:
        m = manufacturer();
        break;
    }
    if (m.listControl.isEmpty())
        m.listControl = QStringLiteral("lvwMI");
    if (m.buttons.isEmpty())
        m.buttons = kButtons;
    if (m.frameCaption.isEmpty())
        m.frameCaption = QStringLiteral("Item Properties");
    if (m.duplicateFocus.isEmpty())
        m.duplicateFocus = QStringLiteral("txtDescription");
    return m;
}
} // namespace

QList<ListKind> AllListKinds() {
    return {ListKind::FixedCost, ListKind::LineItemType, ListKind::UnitOfMeasure, ListKind::State,
            ListKind::Country,   ListKind::ScrapReason,  ListKind::Terms,         ListKind::Manufacturer};
}

const ListMember &Member(ListKind kind) {
    static const QHash<int, ListMember> members = [] {
        QHash<int, ListMember> all;
        for (ListKind k : AllListKinds())
            all.insert(static_cast<int>(k), make(k));
        return all;
    }();
    return *members.find(static_cast<int>(kind));
}
