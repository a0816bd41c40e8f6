#include "frmJobOperNote.h"

#include "ui_frmJobOperNote.h"

frmJobOperNote::frmJobOperNote(QWidget *parent)
    : OperNoteEditor(parent), ui(std::make_unique<Ui::frmJobOperNote>()) {
    ui->setupUi(this);
    attach(QStringLiteral("lblJobNo"));
}

frmJobOperNote::~frmJobOperNote() = default;
