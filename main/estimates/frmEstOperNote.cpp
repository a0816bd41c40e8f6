#include "frmEstOperNote.h"

#include "ui_frmEstOperNote.h"

frmEstOperNote::frmEstOperNote(QWidget *parent)
    : OperNoteEditor(parent), ui(std::make_unique<Ui::frmEstOperNote>()) {
    ui->setupUi(this);
    attach(QStringLiteral("lblEstNo"));
}

frmEstOperNote::~frmEstOperNote() = default;
