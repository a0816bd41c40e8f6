// Rows of lists and trees, pictures beside their texts, drawn from the texts' kept layouts: every
// pixel and every row's size is what the style's own item drawing gives.
#include "CellTextDelegate.h"
#include "ColumnFit.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeView>

namespace {

QIcon squareIcon(const QColor &colour) {
    QPixmap square(16, 16);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.fillRect(2, 2, 12, 12, colour);
    painter.end();
    return QIcon(square);
}

// Folders with pictures two deep, texts short and too long for their column, one row without a
// picture, a right-aligned column and an empty cell.
void fill(QStandardItemModel &model) {
    model.setColumnCount(3);
    model.setHorizontalHeaderLabels({QStringLiteral("Description"), QStringLiteral("Qty"), QStringLiteral("Note")});
    const QIcon folder(QStringLiteral(":/icons/folder-open.svg"));
    const QList<QIcon> icons{squareIcon(Qt::darkGreen), folder, QIcon(), squareIcon(Qt::red)};
    for (int row = 0; row < 8; ++row) {
        auto *name = new QStandardItem(icons[row % icons.size()],
                                       row == 3 ? QStringLiteral("A description far too long to fit in its column")
                                                : QStringLiteral("Item %1").arg(row * 37));
        auto *quantity = new QStandardItem(QStringLiteral("%1.50").arg(row * 113));
        quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *note = new QStandardItem(row == 5 ? QString() : QStringLiteral("note %1").arg(row));
        if (row % 3 == 0)
            note->setIcon(squareIcon(Qt::blue));
        for (int child = 0; child < 2; ++child)
            name->appendRow({new QStandardItem(icons[child], QStringLiteral("Sub %1.%2").arg(row).arg(child)),
                             new QStandardItem(QStringLiteral("%1").arg(child)), new QStandardItem()});
        model.appendRow({name, quantity, note});
    }
}

int differingPixels(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

} // namespace

class TestCellTextDelegate : public QObject {
    Q_OBJECT
private slots:
    void rowsLookAsTheStyleDrawsThem_data();
    void rowsLookAsTheStyleDrawsThem();
    void fittedListGetsIt();
};

void TestCellTextDelegate::rowsLookAsTheStyleDrawsThem_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("rowsSelected");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("tree, a node selected") << "tree" << false << Qt::LeftToRight;
    QTest::newRow("list of rows, a row selected") << "tree" << true << Qt::LeftToRight;
    QTest::newRow("tree, right to left") << "tree" << false << Qt::RightToLeft;
    QTest::newRow("plain list") << "list" << false << Qt::LeftToRight;
}

void TestCellTextDelegate::rowsLookAsTheStyleDrawsThem() {
    QFETCH(QString, view);
    QFETCH(bool, rowsSelected);
    QFETCH(Qt::LayoutDirection, direction);
    QStandardItemModel model;
    fill(model);
    std::unique_ptr<QAbstractItemView> shown;
    if (view == u"tree") {
        auto *tree = new QTreeView;
        tree->setModel(&model);
        tree->expandAll();
        if (rowsSelected) {
            tree->setSelectionBehavior(QAbstractItemView::SelectRows);
            tree->setAllColumnsShowFocus(true);
            tree->setRootIsDecorated(false);
        }
        tree->header()->resizeSection(0, 150);
        shown.reset(tree);
    } else {
        auto *list = new QListView;
        list->setModel(&model);
        shown.reset(list);
    }
    shown->setLayoutDirection(direction);
    shown->resize(420, 420);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // Not the current row: the focused cell's frame goes to the style either way.
    shown->selectionModel()->select(model.index(1, 0), QItemSelectionModel::ClearAndSelect |
                                                           (rowsSelected ? QItemSelectionModel::Rows
                                                                         : QItemSelectionModel::NoUpdate));

    QStyledItemDelegate byStyle;
    CellTextDelegate kept;
    shown->setItemDelegate(&byStyle);
    const QImage styled = shown->viewport()->grab().toImage();
    QList<QSize> styledSizes;
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            styledSizes << shown->sizeHintForIndex(model.index(row, column));

    shown->setItemDelegate(&kept);
    // Twice: the second from the layouts the first kept.
    for (int pass = 0; pass < 2; ++pass)
        QCOMPARE(differingPixels(shown->viewport()->grab().toImage(), styled), 0);
    int at = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            QCOMPARE(shown->sizeHintForIndex(model.index(row, column)), styledSizes[at++]);
    shown->setItemDelegate(nullptr);
}

// A list whose columns fit their values draws through the kept texts; one with a delegate of its
// own keeps it.
void TestCellTextDelegate::fittedListGetsIt() {
    QStandardItemModel model;
    fill(model);
    QTreeView plain;
    plain.setModel(&model);
    ColumnFit::install(&plain);
    QVERIFY(dynamic_cast<CellTextDelegate *>(plain.itemDelegate()));

    struct Own : QStyledItemDelegate {};
    Own derived;
    QTreeView withDerived;
    withDerived.setModel(&model);
    withDerived.setItemDelegate(&derived);
    ColumnFit::install(&withDerived);
    QCOMPARE(withDerived.itemDelegate(), &derived);
    withDerived.setItemDelegate(nullptr);
}

QTEST_MAIN(TestCellTextDelegate)
#include "tst_celltextdelegate.moc"
