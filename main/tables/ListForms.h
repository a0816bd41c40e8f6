#pragma once

#include "ListDialog.h"
#include "ListWindow.h"

// The lookup lists and their dialogs, each a member of the one list family.

// The list of the fixed-cost items.
class frmMiscItems : public ListWindow {
    Q_OBJECT
public:
    explicit frmMiscItems(QWidget *parent = nullptr) : ListWindow(ListKind::FixedCost, parent) {}
};

class frmMIAddEdit : public ListDialog {
    Q_OBJECT
public:
    explicit frmMIAddEdit(QWidget *parent = nullptr) : ListDialog(ListKind::FixedCost, parent) {}
};

// The list of the line item types; the four built-in codes are neither edited nor deleted.
class frmLine : public ListWindow {
    Q_OBJECT
public:
    explicit frmLine(QWidget *parent = nullptr) : ListWindow(ListKind::LineItemType, parent) {}
};

class frmLineAddEdit : public ListDialog {
    Q_OBJECT
public:
    explicit frmLineAddEdit(QWidget *parent = nullptr) : ListDialog(ListKind::LineItemType, parent) {}
};

// The list of the units of measure.
class frmUnitOfMeasure : public ListWindow {
    Q_OBJECT
public:
    explicit frmUnitOfMeasure(QWidget *parent = nullptr) : ListWindow(ListKind::UnitOfMeasure, parent) {}
};

class frmUMAddEdit : public ListDialog {
    Q_OBJECT
public:
    explicit frmUMAddEdit(QWidget *parent = nullptr) : ListDialog(ListKind::UnitOfMeasure, parent) {}
};

// The list of the states and provinces; each change reaches the open address lookups.
class frmStates : public ListWindow {
    Q_OBJECT
public:
    explicit frmStates(QWidget *parent = nullptr) : ListWindow(ListKind::State, parent) {}
};

class frmStateAddEdit : public ListDialog {
    Q_OBJECT
public:
    explicit frmStateAddEdit(QWidget *parent = nullptr) : ListDialog(ListKind::State, parent) {}
};

// The list of the countries; each change reaches the open address lookups.
class frmCountry : public ListWindow {
    Q_OBJECT
public:
    explicit frmCountry(QWidget *parent = nullptr) : ListWindow(ListKind::Country, parent) {}
};

class frmCountryAddEdit : public ListDialog {
    Q_OBJECT
public:
    explicit frmCountryAddEdit(QWidget *parent = nullptr) : ListDialog(ListKind::Country, parent) {}
};

// The list of the reasons the tool crib offers when a tool is scrapped.
class frmScrapReasons : public ListWindow {
    Q_OBJECT
public:
    explicit frmScrapReasons(QWidget *parent = nullptr) : ListWindow(ListKind::ScrapReason, parent) {}
};

class frmScrapReasonsAddEdit : public ListDialog {
    Q_OBJECT
public:
    explicit frmScrapReasonsAddEdit(QWidget *parent = nullptr) : ListDialog(ListKind::ScrapReason, parent) {}
};

// The list of the payment terms; each change reaches the open terms lookups.
class frmTerms : public ListWindow {
    Q_OBJECT
public:
    explicit frmTerms(QWidget *parent = nullptr) : ListWindow(ListKind::Terms, parent) {}
};

class frmTermsAddEdit : public ListDialog {
    Q_OBJECT
public:
    explicit frmTermsAddEdit(QWidget *parent = nullptr) : ListDialog(ListKind::Terms, parent) {}
};

// The list of the manufacturers' names that items, PO and RFQ lines hold as text.
class frmManufacturer : public ListWindow {
    Q_OBJECT
public:
    explicit frmManufacturer(QWidget *parent = nullptr) : ListWindow(ListKind::Manufacturer, parent) {}
};

class frmManuAddEdit : public ListDialog {
    Q_OBJECT
public:
    explicit frmManuAddEdit(QWidget *parent = nullptr) : ListDialog(ListKind::Manufacturer, parent) {}
};
