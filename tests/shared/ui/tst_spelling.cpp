#include "MessageRecorder.h"
#include "SpellChecker.h"
#include "frmSpelling.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>

namespace {
const QString CheckComplete = QStringLiteral("The spelling check is complete.");

std::unique_ptr<QWidget> MakeBox(const QString &kind, const QString &text) {
    if (kind == "line" || kind == "read-only line") {
        auto box = std::make_unique<QLineEdit>(text);
        box->setReadOnly(kind.startsWith("read-only"));
        return box;
    }
    if (kind == "plain" || kind == "read-only plain") {
        auto box = std::make_unique<QPlainTextEdit>(text);
        box->setReadOnly(kind.startsWith("read-only"));
        return box;
    }
    if (kind == "rich")
        return std::make_unique<QTextEdit>(text);
    auto box = std::make_unique<QComboBox>();
    box->setEditable(true);
    box->setEditText(text);
    return box;
}

QString TextOf(const QWidget *box) {
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<const QTextEdit *>(box))
        return rich->toPlainText();
    return qobject_cast<const QComboBox *>(box)->currentText();
}

QString SelectionOf(const QWidget *box) {
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->selectedText();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->textCursor().selectedText();
    return qobject_cast<const QTextEdit *>(box)->textCursor().selectedText();
}
} // namespace

class TestSpelling : public QObject {
    Q_OBJECT
private slots:
    void init();

    void findWords_data();
    void findWords();
    void dictionary_data();
    void dictionary();
    void ignoredWordsMatchAnyCapitalisation();
    void missingDictionaryIsInvalid();
    void checkWalksTheWords_data();
    void checkWalksTheWords();
    void uncheckableBoxesAreLeftAlone_data();
    void uncheckableBoxesAreLeftAlone();
    void richTextChangeKeepsFormatAndUndoesAtOnce();
    void dialogDecides_data();
    void dialogDecides();
};

void TestSpelling::init() {
    const bool needsDictionary = qstrcmp(QTest::currentTestFunction(), "findWords") != 0 &&
                                 qstrcmp(QTest::currentTestFunction(), "missingDictionaryIsInvalid") != 0;
    if (needsDictionary && !SpellChecker::shared())
        QSKIP("The en_US dictionary is not in /usr/share/hunspell (package hunspell-en-us).");
}

void TestSpelling::findWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("punctuation") << "Deburr, then (carefully) ream; done!"
                                 << QStringList{"Deburr", "then", "carefully", "ream", "done"};
    QTest::newRow("apostrophes inside words")
        << "Don't move O'Brien's jig" << QStringList{"Don't", "move", "O'Brien's", "jig"};
    QTest::newRow("typographic apostrophe") << "can\u2019t" << QStringList{"can\u2019t"};
    QTest::newRow("quotes around words")
        << "'Tight' fit, the operators' notes" << QStringList{"Tight", "fit", "the", "operators", "notes"};
    QTest::newRow("hyphens split words") << "well-known set-up" << QStringList{"well", "known", "set", "up"};
    QTest::newRow("codes with digits") << "Use 4140-HT bar, 12mm stock, job 20417 and M6x1 bolts"
                                       << QStringList{"Use", "bar", "stock", "job", "and", "bolts"};
    QTest::newRow("abbreviations in capitals")
        << "Run the CNC, QTY per hr; A part" << QStringList{"Run", "the", "per", "hr", "A", "part"};
    QTest::newRow("addresses")
        << "See https://shop.example/tools or (www.shop.com), mail bob.smith@shop.com now"
        << QStringList{"See", "or", "mail", "now"};
    QTest::newRow("letters beyond ASCII")
        << "Café crème, naïve Zürich" << QStringList{"Café", "crème", "naïve", "Zürich"};
    QTest::newRow("decomposed accent") << "cafe\u0301 ok" << QStringList{"cafe\u0301", "ok"};
    QTest::newRow("no words") << "  -- 42 ... \n\t" << QStringList{};
}

void TestSpelling::findWords() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);

    QStringList found;
    for (const WordSpan &span : FindWords(text))
        found.append(text.mid(span.start, span.length));
    QCOMPARE(found, words);
}

void TestSpelling::dictionary_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("best");
    QTest::newRow("known") << "machine" << true << "";
    QTest::newRow("with apostrophe") << "don't" << true << "";
    QTest::newRow("typographic apostrophe") << "don\u2019t" << true << "";
    QTest::newRow("transposed letters") << "machnie" << false << "machine";
    // Capitalised at the start of a sentence, it is still an ordinary word.
    QTest::newRow("capitalised") << "Teh" << false << "The";
}

void TestSpelling::dictionary() {
    QFETCH(QString, word);
    QFETCH(bool, correct);
    QFETCH(QString, best);

    const SpellChecker *checker = SpellChecker::shared();
    QCOMPARE(checker->isCorrect(word), correct);
    if (!correct) {
        const QStringList suggestions = checker->suggestions(word, 3);
        QVERIFY(suggestions.size() <= 3);
        QCOMPARE(suggestions.value(0), best);
    }
}

void TestSpelling::ignoredWordsMatchAnyCapitalisation() {
    // A checker of its own, so the shared one's session stays clean.
    SpellChecker checker(QStringLiteral("/usr/share/hunspell/en_US.aff"),
                         QStringLiteral("/usr/share/hunspell/en_US.dic"));
    QVERIFY(!checker.isCorrect("Kennametl"));
    checker.ignoreForSession("Kennametl");
    QVERIFY(checker.isCorrect("kennametl"));
    QVERIFY(checker.isCorrect("KENNAMETL"));
    QVERIFY(!SpellChecker::shared()->isCorrect("Kennametl"));
}

void TestSpelling::missingDictionaryIsInvalid() {
    const SpellChecker checker(QStringLiteral("/nonexistent/xx.aff"), QStringLiteral("/nonexistent/xx.dic"));
    QVERIFY(!checker.isValid());
    QVERIFY(checker.isCorrect("machnie"));
    QVERIFY(checker.suggestions("machnie").isEmpty());
}

void TestSpelling::checkWalksTheWords_data() {
    // Each answer is "first" (the first suggestion), "ignore", "ignore all", "cancel",
    // or "=text" to change the word to that text.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("completes");

    QTest::newRow("first suggestions") << "line"
                                       << "Teh quikc drill" << QStringList{"first", "first"}
                                       << "The quick drill" << QStringList{"Teh", "quikc"} << true;
    QTest::newRow("longer and shorter changes")
        << "line"
        << "Bore teh hooooole quikcly today" << QStringList{"=each", "=hole", "first"}
        << "Bore each hole quickly today" << QStringList{"teh", "hooooole", "quikcly"} << true;
    QTest::newRow("change to several words")
        << "line"
        << "Cut hte wrok blank" << QStringList{"=the very", "first"} << "Cut the very work blank"
        << QStringList{"hte", "wrok"} << true;
    QTest::newRow("ignore asks again") << "line"
                                       << "Zorbic and zorbic" << QStringList{"ignore", "ignore"}
                                       << "Zorbic and zorbic" << QStringList{"Zorbic", "zorbic"} << true;
    QTest::newRow("ignore all") << "plain"
                                << "Kwopsle one\nthen kwopsle, KWOPSLE and Kwopsle"
                                << QStringList{"ignore all"}
                                << "Kwopsle one\nthen kwopsle, KWOPSLE and Kwopsle" << QStringList{"Kwopsle"}
                                << true;
    QTest::newRow("cancel keeps earlier changes")
        << "line"
        << "Teh quikc drlil" << QStringList{"first", "cancel"} << "The quikc drlil"
        << QStringList{"Teh", "quikc"} << false;
    QTest::newRow("several lines") << "plain"
                                   << "Face the flnage\nthen break the edegs" << QStringList{"first", "first"}
                                   << "Face the flange\nthen break the edges"
                                   << QStringList{"flnage", "edegs"} << true;
    QTest::newRow("rich text") << "rich"
                               << "Teh quikc drill" << QStringList{"first", "first"} << "The quick drill"
                               << QStringList{"Teh", "quikc"} << true;
    QTest::newRow("nothing to correct")
        << "line"
        << "Machine the part" << QStringList{} << "Machine the part" << QStringList{} << true;
}

void TestSpelling::checkWalksTheWords() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, answers);
    QFETCH(QString, result);
    QFETCH(QStringList, asked);
    QFETCH(bool, completes);

    MessageRecorder recorder;
    const std::unique_ptr<QWidget> box = MakeBox(kind, text);
    QStringList seen;
    const bool ran = CheckSpelling(box.get(), [&](const QString &word, const QStringList &suggestions) {
        seen.append(word);
        // The word asked about is the one selected in the box.
        if (SelectionOf(box.get()) != word)
            seen.append(QStringLiteral("(selected: %1)").arg(SelectionOf(box.get())));
        const QString answer = answers.value(seen.size() - 1, QStringLiteral("cancel"));
        if (answer == "first")
            return SpellingDecision{SpellingDecision::Change, suggestions.value(0)};
        if (answer.startsWith('='))
            return SpellingDecision{SpellingDecision::Change, answer.mid(1)};
        if (answer == "ignore")
            return SpellingDecision{SpellingDecision::Ignore, {}};
        if (answer == "ignore all")
            return SpellingDecision{SpellingDecision::IgnoreAll, {}};
        return SpellingDecision{SpellingDecision::Cancel, {}};
    });

    QVERIFY(ran);
    QCOMPARE(seen, asked);
    QCOMPARE(TextOf(box.get()), result);
    QCOMPARE(recorder.texts(), completes ? QStringList{CheckComplete} : QStringList{});
    if (completes)
        QCOMPARE(recorder.last().icon, QMessageBox::Information);
}

void TestSpelling::uncheckableBoxesAreLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only line") << "read-only line";
    QTest::newRow("read-only plain") << "read-only plain";
    QTest::newRow("combo box") << "combo";
}

void TestSpelling::uncheckableBoxesAreLeftAlone() {
    QFETCH(QString, kind);

    MessageRecorder recorder;
    const QString text = QStringLiteral("Teh quikc drill");
    const std::unique_ptr<QWidget> box = MakeBox(kind, text);
    bool asked = false;
    auto decide = [&asked](const QString &, const QStringList &) {
        asked = true;
        return SpellingDecision{SpellingDecision::Change, QStringLiteral("x")};
    };

    QVERIFY(!CheckSpelling(box.get(), decide));
    QVERIFY(!asked);
    QCOMPARE(TextOf(box.get()), text);
    QVERIFY(recorder.shown().isEmpty());
}

void TestSpelling::richTextChangeKeepsFormatAndUndoesAtOnce() {
    MessageRecorder recorder;
    QTextEdit box;
    box.setHtml(QStringLiteral("Drill <b>teh</b> holes <i>quikcly</i>"));
    const QString before = box.toPlainText();

    QVERIFY(CheckSpelling(&box, [](const QString &, const QStringList &suggestions) {
        return SpellingDecision{SpellingDecision::Change, suggestions.value(0)};
    }));

    QCOMPARE(box.toPlainText(), QStringLiteral("Drill the holes quickly"));
    QTextCursor cursor(box.document());
    cursor.setPosition(int(QStringLiteral("Drill th").size()));
    QVERIFY(cursor.charFormat().font().bold());
    cursor.setPosition(int(QStringLiteral("Drill the holes quick").size()));
    QVERIFY(cursor.charFormat().font().italic());
    box.undo();
    QCOMPARE(box.toPlainText(), before);
}

void TestSpelling::dialogDecides_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("chosen"); // suggestion put in place, -1 for none
    QTest::addColumn<bool>("completes");
    QTest::newRow("change to the first") << "cmdChange" << 0 << true;
    QTest::newRow("double-click the second") << "lstSuggestions" << 1 << true;
    QTest::newRow("ignore") << "cmdIgnore" << -1 << true;
    QTest::newRow("cancel") << "cmdCancel" << -1 << false;
}

void TestSpelling::dialogDecides() {
    QFETCH(QString, control);
    QFETCH(int, chosen);
    QFETCH(bool, completes);

    MessageRecorder recorder;
    const QString word = QStringLiteral("hoel");
    const QStringList suggestions = SpellChecker::shared()->suggestions(word);
    QVERIFY(suggestions.size() >= 2);
    QLineEdit box(word + QStringLiteral(" saw"));

    QStringList shown; // word, first "change to", and "change to" after picking the second
    QTimer driver;
    driver.setInterval(10);
    connect(&driver, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<frmSpelling *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        driver.stop();
        auto *txtChangeTo = dialog->findChild<QLineEdit *>("txtChangeTo");
        auto *list = dialog->findChild<QListWidget *>("lstSuggestions");
        shown << dialog->findChild<QLabel *>("lblWord")->text() << txtChangeTo->text();
        list->setCurrentRow(1);
        shown << txtChangeTo->text();
        list->setCurrentRow(0);
        if (control == "lstSuggestions") {
            const QRect second = list->visualItemRect(list->item(1));
            // The second press of a double-click arrives as a press and then a double-click.
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, second.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, second.center());
        } else {
            dialog->findChild<QPushButton *>(control)->click();
        }
        if (dialog->isVisible()) {
            shown << QStringLiteral("(still open)");
            dialog->reject();
        }
    });
    driver.start();

    QVERIFY(CheckSpelling(&box));
    QCOMPARE(shown, (QStringList{word, suggestions.at(0), suggestions.at(1)}));
    QCOMPARE(box.text(), (chosen < 0 ? word : suggestions.at(chosen)) + QStringLiteral(" saw"));
    QCOMPARE(recorder.texts(), completes ? QStringList{CheckComplete} : QStringList{});
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
