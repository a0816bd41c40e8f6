#include "frmJobFind.h"

#include "FindSearch.h"
#include "Globals.h"
#include "MessageBox.h"
#include "RecordTarget.h"
#include "frmJobFound.h"
#include "ui_frmJobFind.h"

#include <QSqlQuery>

namespace {
const QString kJobKind = QStringLiteral("Job");

FindOneBox::Rules jobRules() {
    FindOneBox::Rules rules;
    rules.numberKind = kJobKind;
    rules.numberTitle = QStringLiteral("Find Job");
    rules.numberPrompt = QStringLiteral("Enter a Job No. to Find...");
    rules.partPrompt = QStringLiteral("Enter a Part No. to Find...");
    rules.numberLimit = frmJobFind::kNumberLimit;
    rules.partLimit = frmJobFind::kPartLimit;
    rules.trimBeforeCut = true;
    return rules;
}

} // namespace

frmJobFind::frmJobFind(QWidget *parent)
    : FindOneBox(jobRules(), parent), ui(std::make_unique<Ui::frmJobFind>()) {
    ui->setupUi(this);
    setUpBox(ui->txtNo, ui->fraValue, ui->cmdFind, ui->cmdCancel);
}

frmJobFind::~frmJobFind() = default;

void GotoJobNumber(QWidget *jobWindow, bool activeOnly) {
    RecordTarget *target = AsRecordTarget(jobWindow);
    if (!target)
        return;
    QString answer;
    {
        frmJobFind find(jobWindow);
        find.startUp(kJobKind, answer);
    }
    // The box keeps digits only, so the first nine characters are a number.
    const QString digits = answer.left(frmJobFind::kNumberLimit);
    bool ok = false;
    const qint64 jobNo = digits.toLongLong(&ok);
    if (digits.isEmpty())
        return;
    if (ok && target->goToRecord(jobNo))
        return;
    bool inactive = false;
    if (ok && activeOnly) {
        QSqlQuery q(MainDatabase());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT JobNo FROM Job WHERE JobNo = ?"));
        q.addBindValue(jobNo);
        inactive = q.exec() && q.next();
    }
    const QString text =
        QStringLiteral("Job No. ") + (ok ? QString::number(jobNo) : digits) +
        (inactive ? QStringLiteral(" is an Inactive Job!") : QStringLiteral(" does not exist!"));
    ShowMessage(text, QMessageBox::Information);
}

void GotoJobPart(QWidget *jobWindow, bool activeOnly) {
    QString answer;
    {
        frmJobFind find(jobWindow);
        find.startUp(QStringLiteral("Part No."), answer);
    }
    if (answer.isEmpty())
        return;
    frmJobFound found(jobWindow);
    found.startUp(PartPattern(answer), activeOnly);
}
