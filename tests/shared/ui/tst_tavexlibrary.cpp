#include "ColumnFit.h"
#include "Money.h"
#include "MoneyEdit.h"
#include "TavexLibrary.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

class TestTavexLibrary : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void filterKey_data();
    void filterKey();
    void keyFilterOnTypedText_data();
    void keyFilterOnTypedText();
    void keyFilterLeavesEnterToTheDialog();
    void keyFilterStopsPasteShortcut_data();
    void keyFilterStopsPasteShortcut();
    void keyFilterLetsSelectionThrough_data();
    void keyFilterLetsSelectionThrough();
    void standardListFitsItsCaptions();

    void formatNumber_data();
    void formatNumber();
    void formatNumberRoundsAsMoney_data();
    void formatNumberRoundsAsMoney();
    void formatControlValue_data();
    void formatControlValue();

    void padLeft_data();
    void padLeft();

    void findListIndex_data();
    void findListIndex();

    void isFormLoaded_data();
    void isFormLoaded();
};

void TestTavexLibrary::cleanup() {
    QLocale::setDefault(QLocale::c());
    WindowRegistry::instance().setMdiArea(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestTavexLibrary::filterKey_data() {
    // clang-format off
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<bool>("allowBackspace");
    QTest::addColumn<QString>("disallowed");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("kept");

    const QString number = FilterSets::DecimalNumber;
    QTest::newRow("number: digit") << number << true << QString() << int('7') << true;
    QTest::newRow("number: point") << number << true << QString() << int('.') << true;
    QTest::newRow("number: letter") << number << true << QString() << int('e') << false;
    QTest::newRow("number: capital") << number << true << QString() << int('E') << false;
    QTest::newRow("number: minus") << number << true << QString() << int('-') << false;
    QTest::newRow("number: comma") << number << true << QString() << int(',') << false;
    QTest::newRow("number: backspace") << number << true << QString() << 8 << true;
    QTest::newRow("number: backspace not asked for") << number << false << QString() << 8 << false;
    QTest::newRow("number: Enter") << number << true << QString() << 13 << false;
    QTest::newRow("number: Escape") << number << true << QString() << 27 << false;
    QTest::newRow("number: Ctrl+V") << number << true << QString() << 22 << false;
    QTest::newRow("number: no key") << number << true << QString() << 0 << false;

    const QString any = FilterSets::AnyCharacter;
    const QString breakers = FilterSets::NoSqlBreakers;
    QTest::newRow("text: small letter") << any << true << breakers << int('q') << true;
    QTest::newRow("text: capital") << any << true << breakers << int('Q') << true;
    QTest::newRow("text: percent") << any << true << breakers << int('%') << true;
    QTest::newRow("text: space") << any << true << breakers << int(' ') << true;
    QTest::newRow("text: single quote") << any << true << breakers << int('\'') << false;
    QTest::newRow("text: number sign") << any << true << breakers << int('#') << false;
    QTest::newRow("text: bracket") << any << true << breakers << int('[') << false;
    QTest::newRow("text: double quote") << any << true << breakers << int('"') << false;
    QTest::newRow("text: backspace") << any << false << breakers << 8 << true;
    QTest::newRow("text: Enter") << any << true << QString() << 13 << true;
    QTest::newRow("text: umlaut") << any << true << breakers << int(u'ä') << true;

    QTest::newRow("small allowed: small") << "abc" << true << QString() << int('b') << true;
    QTest::newRow("small allowed: capital") << "abc" << true << QString() << int('B') << true;
    QTest::newRow("small allowed: other") << "abc" << true << QString() << int('d') << false;
    QTest::newRow("small refused: capital") << any << true << "x" << int('X') << false;
    QTest::newRow("refused wins over allowed") << FilterSets::Digits << true << "5" << int('5') << false;
    QTest::newRow("tree: backslash") << any << true << FilterSets::NoTreeBreakers << int('\\') << false;
    // clang-format on
}

void TestTavexLibrary::filterKey() {
    QFETCH(QString, allowed);
    QFETCH(bool, allowBackspace);
    QFETCH(QString, disallowed);
    QFETCH(int, key);
    QFETCH(bool, kept);
    QCOMPARE(FilterKey(key, allowed, allowBackspace, disallowed), kept ? key : 0);
}

void TestTavexLibrary::keyFilterOnTypedText_data() {
    // clang-format off
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QString>("disallowed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    const QString number = FilterSets::DecimalNumber;
    const QString any = FilterSets::AnyCharacter;
    QTest::newRow("number box") << false << number << QString() << "1a2-3,4.5.6" << "1234.5.6";
    QTest::newRow("backspace erases") << false << number << QString() << "12x\b3" << "13";
    const QString breakers = FilterSets::NoSqlBreakers;
    QTest::newRow("text box") << false << any << breakers << "It's #1 [ok] \"50%\"" << "Its 1 ok 50%";
    QTest::newRow("multi-line number box") << true << FilterSets::Digits << QString() << "1\r2" << "12";
    QTest::newRow("multi-line text box") << true << any << FilterSets::NoBarOrQuotes << "a|b\rc'" << "ab\nc";
    // clang-format on
}

void TestTavexLibrary::keyFilterOnTypedText() {
    QFETCH(bool, multiLine);
    QFETCH(QString, allowed);
    QFETCH(QString, disallowed);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    QLineEdit line;
    QPlainTextEdit text;
    QWidget *editor = multiLine ? static_cast<QWidget *>(&text) : &line;
    KeyFilter::install(editor, allowed, true, disallowed);
    editor->show();
    QTest::keyClicks(editor, typed);
    QCOMPARE(multiLine ? text.toPlainText() : line.text(), expected);
}

void TestTavexLibrary::keyFilterLeavesEnterToTheDialog() {
    QDialog dialog;
    auto *box = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addWidget(ok);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    KeyFilter::install(box, FilterSets::DecimalNumber);
    dialog.show();
    box->setFocus();

    QTest::keyClicks(box, "12");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(box->text(), QStringLiteral("12"));
}

void TestTavexLibrary::keyFilterStopsPasteShortcut_data() {
    // clang-format off
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QString>("chordText"); // what the platform reports as the text of Ctrl+V
    QTest::addColumn<QString>("expected");
    QTest::newRow("number box, control code") << FilterSets::DecimalNumber << "\x16" << "";
    QTest::newRow("number box, letter") << FilterSets::DecimalNumber << "v" << "";
    QTest::newRow("free text box") << FilterSets::AnyCharacter << "\x16" << "42";
    // clang-format on
}

void TestTavexLibrary::keyFilterStopsPasteShortcut() {
    QFETCH(QString, allowed);
    QFETCH(QString, chordText);
    QFETCH(QString, expected);
    QApplication::clipboard()->setText(QStringLiteral("42"));
    if (QApplication::clipboard()->text() != QStringLiteral("42"))
        QSKIP("no clipboard on this platform");
    QLineEdit box;
    KeyFilter::install(&box, allowed);
    box.show();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, chordText);
    QApplication::sendEvent(&box, &paste);
    QCOMPARE(box.text(), expected);
}

void TestTavexLibrary::keyFilterLetsSelectionThrough_data() {
    QTest::addColumn<bool>("moneyBox");
    QTest::addColumn<bool>("byTab");
    QTest::newRow("number line edit, Ctrl+A") << false << false;
    QTest::newRow("money box, Ctrl+A") << true << false;
    QTest::newRow("money box, Tab into it") << true << true;
}

// Replacing an amount is select-all and type: the new figure must not be typed into the old.
void TestTavexLibrary::keyFilterLetsSelectionThrough() {
    QFETCH(bool, moneyBox);
    QFETCH(bool, byTab);
    QWidget window;
    auto *before = new QLineEdit(&window);
    QLineEdit *box = moneyBox ? new MoneyEdit(&window) : new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(box);
    KeyFilter::install(box, FilterSets::DecimalNumber, true);
    box->setText(QStringLiteral("45.00"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (byTab) {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(box->hasFocus());
    } else {
        box->setFocus();
        box->setCursorPosition(1);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    }
    QCOMPARE(box->selectedText(), QStringLiteral("45.00"));
    QTest::keyClicks(box, QStringLiteral("35"));
    QCOMPARE(box->text(), QStringLiteral("35"));
}

void TestTavexLibrary::standardListFitsItsCaptions() {
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("Postal Abbreviation"), QStringLiteral("Name")});
    list.setColumnWidth(0, 20);
    new QTreeWidgetItem(&list, {QStringLiteral("NY"), QStringLiteral("New York")});
    SetupListView(&list);
    list.show();
    QVERIFY(ColumnFit::of(&list));
    ColumnFit::of(&list)->fitNow();
    QVERIFY(list.columnWidth(0) > list.fontMetrics().horizontalAdvance(QStringLiteral("Postal Abbreviation")));
}

void TestTavexLibrary::formatNumber_data() {
    // clang-format off
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two decimals") << 12.5 << "#####0.00" << "en_US" << "12.50";
    QTest::newRow("whole zero") << 0.0 << "#####0" << "en_US" << "0";
    QTest::newRow("whole rounds half up") << 2.5 << "#####0" << "en_US" << "3";
    QTest::newRow("whole rounds down") << 0.4 << "#####0" << "en_US" << "0";
    QTest::newRow("negative rounds away from zero") << -2.5 << "#####0" << "en_US" << "-3";
    QTest::newRow("rounds on decimal digits") << 2.675 << "#####0.00" << "en_US" << "2.68";
    QTest::newRow("carry into whole part") << 9.995 << "##0.00" << "en_US" << "10.00";
    QTest::newRow("carry adds a digit") << 99.9999 << "######0.00" << "en_US" << "100.00";
    QTest::newRow("more digits than placeholders") << 1234567.0 << "##0.00" << "en_US" << "1234567.00";
    QTest::newRow("four decimals") << 1.23456 << "######0.0000" << "en_US" << "1.2346";
    QTest::newRow("four decimals padded") << 123.0 << "#####0.0000" << "en_US" << "123.0000";
    QTest::newRow("tiny rounds up") << 0.00005 << "#####0.0000" << "en_US" << "0.0001";
    QTest::newRow("negative rounding to zero has no sign") << -0.001 << "#####0.00" << "en_US" << "0.00";
    QTest::newRow("grouping") << 1234567.891 << "##,###.00" << "en_US" << "1,234,567.89";
    QTest::newRow("grouping below a thousand") << 999.0 << "##,###.00" << "en_US" << "999.00";
    QTest::newRow("no leading zero without a 0") << 0.5 << "##,###.00" << "en_US" << ".50";
    QTest::newRow("negative grouped") << -1234.5 << "##,###.00" << "en_US" << "-1,234.50";
    QTest::newRow("optional decimal dropped") << 1.5 << "0.0#" << "en_US" << "1.5";
    QTest::newRow("optional decimal shown") << 1.256 << "0.0#" << "en_US" << "1.26";
    QTest::newRow("literal text kept") << 7.0 << "$#,##0.00 each" << "en_US" << "$7.00 each";
    QTest::newRow("German decimal comma") << 12.5 << "#####0.00" << "de_DE" << "12,50";
    QTest::newRow("German grouping") << 1234.5 << "##,###.00" << "de_DE" << "1.234,50";
    QTest::newRow("six decimals") << 0.1234565 << "0.000000" << "en_US" << "0.123457";
    QTest::newRow("beyond a 64-bit count") << -12345678901234567.0 << "#,##0.00" << "en_US"
                                           << "-12,345,678,901,234,568.00";
    QTest::newRow("many decimals") << 0.1 << "0.00000000000000000000" << "en_US" << "0.10000000000000000000";
    // clang-format on
}

void TestTavexLibrary::formatNumber() {
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(FormatNumber(value, pattern, QLocale(locale)), expected);
}

void TestTavexLibrary::formatNumberRoundsAsMoney_data() {
    QTest::addColumn<double>("value");

    QTest::newRow("2.675") << 2.675;
    QTest::newRow("1.005") << 1.005;
    QTest::newRow("-1.005") << -1.005;
    QTest::newRow("tie stored just below") << 1.11475;
    QTest::newRow("sum with binary noise") << 0.1 + 0.2;
    QTest::newRow("carry") << 9.995;
    QTest::newRow("-2.5") << -2.5;
    QTest::newRow("tiny negative") << -0.004;
    QTest::newRow("half a unit") << 0.00005;
    QTest::newRow("large") << 123456789012.3456;
    // Rounding to four places first (1.0005) and then to fewer would go up.
    QTest::newRow("rounded once") << 1.00049;
}

// A number pattern, an amount box and an hours box must never show one value two ways.
void TestTavexLibrary::formatNumberRoundsAsMoney() {
    QFETCH(double, value);
    const QLocale c = QLocale::c();
    const QString typed = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const QStringList patterns{"0", "0.0", "0.00", "0.000", "0.0000"};
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const std::optional<Money> amount = Money::parse(typed, c, QString(), decimals);
        QVERIFY(amount);
        QCOMPARE(FormatNumber(value, patterns.at(decimals), c), amount->toString(decimals));
    }
    QCOMPARE(FormatNumber(value, "0.0000", c), Money::fromDouble(value).toString(4));
    QCOMPARE(FormatNumber(value, "0.00", c), Money::fromDouble(RoundHours(value)).toString(2));
}

void TestTavexLibrary::formatControlValue_data() {
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    QTest::newRow("number") << "en_US" << "12.5" << "#####0.00" << "12.50";
    QTest::newRow("letters") << "en_US" << "abc" << "#####0.00" << "0";
    QTest::newRow("empty") << "en_US" << "" << "#####0.00" << "0";
    QTest::newRow("two points") << "en_US" << "1.2.3" << "#####0.00" << "0";
    QTest::newRow("infinity") << "en_US" << "inf" << "#####0.00" << "0";
    QTest::newRow("spaces around") << "en_US" << " 7 " << "#####0" << "7";
    QTest::newRow("grouped text reads back") << "en_US" << "1,234.5" << "##,###.00" << "1,234.50";
    QTest::newRow("own output reads back") << "en_US" << ".50" << "##,###.00" << ".50";
    QTest::newRow("German comma") << "de_DE" << "12,5" << "#####0.00" << "12,50";
    QTest::newRow("German box given a point") << "de_DE" << "12.5" << "#####0.00" << "12,50";
    // clang-format on
}

void TestTavexLibrary::formatControlValue() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(locale));
    QLineEdit box(typed);
    FormatControlValue(&box, QStringLiteral("N"), pattern, 0);
    QCOMPARE(box.text(), expected);
}

void TestTavexLibrary::padLeft_data() {
    // clang-format off
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("pad");
    QTest::addColumn<QString>("expected");

    QTest::newRow("decimal number") << QVariant(12.5) << 9 << " " << "     12.5";
    QTest::newRow("too long is cut") << QVariant("1234567890") << 9 << " " << "123456789";
    QTest::newRow("exact width unchanged") << QVariant("abcd") << 4 << "*" << "abcd";
    QTest::newRow("empty pad text pads with spaces") << QVariant(qint64(42)) << 4 << "" << "  42";
    QTest::newRow("long pad text pads with spaces") << QVariant("7") << 4 << "ab" << "   7";
    QTest::newRow("pad character") << QVariant("7") << 4 << "0" << "0007";
    QTest::newRow("spaces trimmed first") << QVariant("  abc  ") << 5 << "*" << "**abc";
    QTest::newRow("zero width") << QVariant("x") << 0 << " " << "";
    // clang-format on
}

void TestTavexLibrary::padLeft() {
    QFETCH(QVariant, value);
    QFETCH(int, width);
    QFETCH(QString, pad);
    QFETCH(QString, expected);
    QCOMPARE(PadLeft(value, width, pad), expected);
}

void TestTavexLibrary::findListIndex_data() {
    // clang-format off
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantList>("data");
    QTest::addColumn<QVariant>("sought");
    QTest::addColumn<bool>("byItemData");
    QTest::addColumn<int>("expected");

    const QStringList abc{"Alpha", "Beta", "Gamma"};
    const QVariantList tens{10, 20, 30};
    QTest::newRow("empty list") << QStringList() << QVariantList() << QVariant(1) << true << -1;
    QTest::newRow("by data") << abc << tens << QVariant(20) << true << 1;
    QTest::newRow("by data, wider integer") << abc << tens << QVariant(qint64(30)) << true << 2;
    QTest::newRow("by data, first of equals") << abc << QVariantList{10, 20, 20} << QVariant(20) << true << 1;
    QTest::newRow("by data, missing") << abc << tens << QVariant(40) << true << -1;
    QTest::newRow("by data, not text") << QStringList{"20", "10", "30"} << tens << QVariant(20) << true << 1;
    QTest::newRow("no data holds 0") << abc << QVariantList{5, QVariant(), 0} << QVariant(0) << true << 1;
    QTest::newRow("by text") << abc << tens << QVariant("Gamma") << false << 2;
    QTest::newRow("by text, case counts") << abc << tens << QVariant("gamma") << false << -1;
    QTest::newRow("by text, first of equals") << QStringList{"A", "B", "B"} << tens << QVariant("B") << false
                                              << 1;
    QTest::newRow("by text ignores data") << abc << tens << QVariant(20) << false << -1;
    // clang-format on
}

void TestTavexLibrary::findListIndex() {
    QFETCH(QStringList, texts);
    QFETCH(QVariantList, data);
    QFETCH(QVariant, sought);
    QFETCH(bool, byItemData);
    QFETCH(int, expected);

    QComboBox combo;
    QListWidget list;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        combo.addItem(texts.at(i), data.at(i));
        auto *item = new QListWidgetItem(texts.at(i), &list);
        item->setData(Qt::UserRole, data.at(i));
    }
    QCOMPARE(FindListIndex(&combo, sought, byItemData), expected);
    QCOMPARE(FindListIndex(&list, sought, byItemData), expected);
}

void TestTavexLibrary::isFormLoaded_data() {
    // clang-format off
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("ending");

    for (const char *kind : {"workspace window", "top-level window", "dialog"})
        for (const char *ending : {"closed", "deleted"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kind, ending))) << kind << ending;
    QTest::newRow("workspace frame closed") << "workspace window" << "frame closed";
    // clang-format on
}

void TestTavexLibrary::isFormLoaded() {
    QFETCH(QString, kind);
    QFETCH(QString, ending);

    QMdiArea area;
    area.show();
    WindowRegistry &registry = WindowRegistry::instance();
    registry.setMdiArea(&area);

    const QString name = QStringLiteral("frmPurchaseOrder");
    QPointer<QWidget> window;
    if (kind == QLatin1String("top-level window")) {
        // Not opened through the registry, as a login or splash window is not.
        window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(name);
        window->show();
    } else if (kind == QLatin1String("dialog")) {
        window = registry.open(name, [] { return new QDialog; });
    } else {
        window = registry.open(name, [] { return new QWidget; });
    }
    QVERIFY(window);

    QVERIFY(IsFormLoaded(QStringLiteral("FRMPURCHASEORDER")));
    QVERIFY(IsFormLoaded(name));
    QVERIFY(!IsFormLoaded(QStringLiteral("frmPurchase")));
    QVERIFY(!IsFormLoaded(QString()));

    if (ending == QLatin1String("closed")) {
        QVERIFY(window->close());
        if (kind == QLatin1String("top-level window")) // only deletion ends a window the registry never saw
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else if (ending == QLatin1String("frame closed")) {
        QVERIFY(registry.isOpen(name));
        QVERIFY(area.subWindowList().constFirst()->close());
    } else {
        delete window.data();
    }
    QVERIFY(!IsFormLoaded(QStringLiteral("FRMPURCHASEORDER")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QVERIFY(area.subWindowList().isEmpty());
}

QTEST_MAIN(TestTavexLibrary)
#include "tst_tavexlibrary.moc"
