#include "frmTblPopup.h"

#include "Globals.h"
#include "MessageBox.h"
#include "PickerRules.h"
#include "WindowPlacement.h"
#include "ui_frmTblPopup.h"

namespace {
// Fewer values than this make the window compact.
constexpr int kCompactBelow = 10;
} // namespace

frmTblPopup::frmTblPopup(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmTblPopup>()) {
    ui->setupUi(this);
    setWindowFlags(FixedSizeDialogFlags());
    setFixedSize(size());
    connect(ui->btnsel_0, &QPushButton::clicked, this, [this] { btnsel_Click(0); });
    connect(ui->btnsel_1, &QPushButton::clicked, this, [this] { btnsel_Click(1); });
    // The entry double-clicked is the one chosen.
    connect(ui->lstItems, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        ui->lstItems->setCurrentItem(item);
        lstItems_DblClick();
    });
}

frmTblPopup::~frmTblPopup() = default;

bool frmTblPopup::startUp(const QString &sql, const QVariantList &values, const QString &title,
                          const QString &emptyMessage) {
    QString error;
    const std::optional<QStringList> rows = PickValues(MainDatabase(), sql, values, &error);
    if (!rows) {
        ShowMessage(error, QMessageBox::Critical);
        return false;
    }
    if (rows->isEmpty()) {
        ShowMessage(emptyMessage.isEmpty() ? QStringLiteral("No items to show for the selected lookup!")
                                           : emptyMessage,
                    QMessageBox::Information);
        return false;
    }
    SelValue.clear();
    setWindowTitle(title);
    Form_Load(*rows);
    exec();
    return !SelValue.isEmpty();
}

void frmTblPopup::Form_Load(const QStringList &values) {
    ui->lstItems->clear();
    ui->lstItems->addItems(values);
    ui->lstItems->setCurrentRow(-1);
    ui->lstItems->clearSelection();
    if (values.size() < kCompactBelow) {
        // A short list in a smaller window, the buttons moved up with it.
        QRect list = ui->lstItems->geometry();
        list.setHeight(list.height() / 2);
        ui->lstItems->setGeometry(list);
        const int selectTop = list.top() * 3 / 2;
        ui->btnsel_0->move(ui->btnsel_0->x(), selectTop);
        ui->btnsel_1->move(ui->btnsel_1->x(), selectTop + ui->btnsel_1->height() * 3 / 2);
        setFixedSize(width(), list.height() * 3 / 2);
    }
}

void frmTblPopup::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void frmTblPopup::lstItems_DblClick() {
    btnsel_Click(0);
}

void frmTblPopup::btnsel_Click(int index) {
    if (index == 0) {
        const QListWidgetItem *item = ui->lstItems->currentItem();
        SelValue = item && item->isSelected() ? item->text() : QString();
        accept();
        return;
    }
    SelValue.clear();
    reject();
}
