#include "PurchaseAddressBoxes.h"

#include "LookupList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
LookupList *codeList(QComboBox *box, const char *source) {
    auto *list = new LookupList(box, LookupList::source(QLatin1String(source)));
    list->setNoneEntry(true);
    return list;
}
} // namespace

PurchaseAddressBoxes::PurchaseAddressBoxes(const Boxes &boxes)
    : m_boxes(boxes), m_ship2State(codeList(boxes.ship2State, "States")),
      m_ship2Country(codeList(boxes.ship2Country, "Country")),
      m_mailState(codeList(boxes.mailState, "States")), m_mailCountry(codeList(boxes.mailCountry, "Country")),
      m_terms(codeList(boxes.terms, "Terms")) {
    m_codeLists = {m_mailState, m_ship2State, m_mailCountry, m_ship2Country, m_terms};
}

QStringList PurchaseAddressBoxes::reloadCodes() {
    QStringList errors;
    for (LookupList *list : std::as_const(m_codeLists))
        if (!list->reload())
            errors << list->lastError();
    return errors;
}

void PurchaseAddressBoxes::showShipTo(const PurchaseOrderHeader &h) {
    m_boxes.ship2Name->setText(h.ship2Name);
    m_boxes.ship2Address1->setText(h.ship2Address1);
    m_boxes.ship2Address2->setText(h.ship2Address2);
    m_boxes.ship2Address3->setText(h.ship2Address3);
    m_boxes.ship2City->setText(h.ship2City);
    m_ship2State->showStoredCode(h.ship2State);
    m_boxes.ship2Zip->setText(h.ship2Zip);
    m_ship2Country->showStoredCode(h.ship2Country);
    m_boxes.ship2Email->setText(h.ship2Email);
}

void PurchaseAddressBoxes::readShipTo(PurchaseOrderHeader *h) const {
    h->ship2Name = m_boxes.ship2Name->text();
    h->ship2Address1 = m_boxes.ship2Address1->text();
    h->ship2Address2 = m_boxes.ship2Address2->text();
    h->ship2Address3 = m_boxes.ship2Address3->text();
    h->ship2City = m_boxes.ship2City->text();
    h->ship2State = m_ship2State->storedCode();
    h->ship2Zip = m_boxes.ship2Zip->text();
    h->ship2Country = m_ship2Country->storedCode();
    h->ship2Email = m_boxes.ship2Email->text();
}

void PurchaseAddressBoxes::showVendor(const VendorCopy &v) {
    m_boxes.mailAddress1->setText(v.mailAddress1);
    m_boxes.mailAddress2->setText(v.mailAddress2);
    m_boxes.mailAddress3->setText(v.mailAddress3);
    m_boxes.mailCity->setText(v.mailCity);
    m_mailState->showStoredCode(v.mailState);
    m_mailCountry->showStoredCode(v.mailCountry);
    m_boxes.mailZip->setText(v.mailZip);
    m_boxes.contact->setText(v.contact);
    m_terms->showStoredCode(v.terms);
    m_boxes.shipping->setText(v.shipping);
    m_boxes.fob->setText(v.fob);
    m_boxes.phone->setText(v.phone);
    m_boxes.fax->setText(v.fax);
    m_boxes.notes->setPlainText(v.notes);
    m_boxes.email->setText(v.email);
}

void PurchaseAddressBoxes::clearVendor() {
    showVendor(VendorCopy());
}

void PurchaseAddressBoxes::readVendor(VendorCopy *v) const {
    v->mailAddress1 = m_boxes.mailAddress1->text();
    v->mailAddress2 = m_boxes.mailAddress2->text();
    v->mailAddress3 = m_boxes.mailAddress3->text();
    v->mailCity = m_boxes.mailCity->text();
    v->mailState = m_mailState->storedCode();
    v->mailZip = m_boxes.mailZip->text();
    v->mailCountry = m_mailCountry->storedCode();
    v->contact = m_boxes.contact->text();
    v->terms = m_terms->storedCode();
    v->shipping = m_boxes.shipping->text();
    v->fob = m_boxes.fob->text();
    v->phone = m_boxes.phone->text();
    v->fax = m_boxes.fax->text();
    v->notes = m_boxes.notes->toPlainText();
    v->email = m_boxes.email->text();
}
