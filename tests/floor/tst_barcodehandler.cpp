#include "MessageRecorder.h"
#include "ScanKeys.h"
#include "ScanningWindow.h"
#include "TerminalMain.h"
#include "clsBarcodeHandler.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Barcode;

namespace {

// Feeds the text to a decoder and collects what it raised.
QStringList decode(clsBarcodeHandler &decoder, const QString &typed) {
    QStringList raised;
    QObject::connect(&decoder, &clsBarcodeHandler::BarcodeAction, &decoder,
                     [&raised](const QString &command) { raised.append(command); });
    for (QChar c : typed)
        decoder.ScanningKey(c);
    QObject::disconnect(&decoder, &clsBarcodeHandler::BarcodeAction, &decoder, nullptr);
    return raised;
}

// A scanning window with one button and a text box, recording what reached it.
class ProbeWindow : public ScanningWindow {
public:
    ProbeWindow() {
        auto *layout = new QVBoxLayout(this);
        input = new QLineEdit(this);
        input->setObjectName(QStringLiteral("txtInput"));
        button = new QPushButton(QStringLiteral("&Start"), this);
        button->setObjectName(QStringLiteral("cmdStart"));
        layout->addWidget(input);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
    }
    QStringList commands;
    int clicks = 0;
    int cancels = 0;
    QLineEdit *input;
    QPushButton *button;

protected:
    void barcodeAction(const QString &command) override {
        commands.append(command);
        if (command == QLatin1String("Start"))
            pressForCommand(button);
    }
    void cancelWindow() override { ++cancels; }
};

} // namespace

class TestBarcodeHandler : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ScannerEnabled = true;
        ScanningWindow::SetClock({});
    }
    void cleanup() { ScanningWindow::SetClock({}); }

    void everyCodeOfTheSheet() {
        const QStringList names = {"Ok",           "Cancel",       "Pageup",         "Pagedown",
                                   "Up",           "Down",         "Startoperation", "Startoverhead",
                                   "Sendreceive",  "Ship",         "Endday",         "Suspend",
                                   "Finish",       "Start",        "Locate",         "Close",
                                   "Sendpartial",  "Sendall",      "Receivepartial", "Receiveall",
                                   "Sendtoselect", "Sendtocancel", "LocateItem"};
        QCOMPARE(names.size(), 23);
        clsBarcodeHandler decoder;
        for (int i = 0; i < names.size(); ++i) {
            const QString code = QStringLiteral("+%1%").arg(i + 1, 2, 10, QLatin1Char('0'));
            QCOMPARE(decode(decoder, code), QStringList{names.at(i)});
            QVERIFY(decoder.buffer().isEmpty());
        }
    }

    void typedText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("raised");
        QTest::addColumn<QString>("left");
        QTest::newRow("suspend typed by hand") << "+12%" << QStringList{"Suspend"} << "";
        QTest::newRow("text before and after") << "2041+12%ab" << QStringList{"Suspend"} << "";
        QTest::newRow("three characters then text") << "+12abc" << QStringList{} << "+12ABC";
        QTest::newRow("beyond the sheet") << "+24%" << QStringList{} << "";
        QTest::newRow("zero") << "+00%" << QStringList{} << "";
        QTest::newRow("one digit") << "+1%" << QStringList{} << "";
        QTest::newRow("percent on an empty buffer") << "%+01%" << QStringList{"Ok"} << "";
        QTest::newRow("plus inside a code is a character") << "++01%" << QStringList{} << "";
        QTest::newRow("two codes in a row") << "+07%+02%" << QStringList{"Startoperation", "Cancel"} << "";
        // 11 characters fill the buffer; the 12th throws it away and the "%" after it finds nothing.
        QTest::newRow("eleven characters") << "+0123456789x%" << QStringList{} << "";
        QTest::newRow("buffer full then a new code") << "+0123456789xy+05%" << QStringList{"Up"} << "";
    }
    void typedText() {
        QFETCH(QString, typed);
        QFETCH(QStringList, raised);
        QFETCH(QString, left);
        clsBarcodeHandler decoder;
        QCOMPARE(decode(decoder, typed), raised);
        QCOMPARE(decoder.buffer(), left);
    }

    void lowerCaseIsUpperCased() {
        clsBarcodeHandler decoder;
        decode(decoder, QStringLiteral("+ab"));
        QCOMPARE(decoder.buffer(), QStringLiteral("+AB"));
    }

    // Keys typed into a window's text box reach the box and the decoder, once each.
    void windowFeedsItsDecoder() {
        MessageRecorder boxes;
        ProbeWindow window;
        window.show();
        window.input->setFocus();
        typeScan(window.input, QStringLiteral("+16%"));
        QCOMPARE(window.commands, QStringList{"Close"});
        QCOMPARE(window.input->text(), QStringLiteral("+16%"));

        // A key on a button is handed on to its parents unaccepted; it still counts once.
        typeScan(window.button, QStringLiteral("+16%"));
        QCOMPARE(window.commands, (QStringList{"Close", "Close"}));
    }

    void scannerOffOnlyTypes() {
        ScannerEnabled = false;
        ProbeWindow window;
        window.show();
        QTest::keyClicks(window.input, QStringLiteral("+16%"));
        ScannerEnabled = true;
        QVERIFY(window.commands.isEmpty());
        QCOMPARE(window.input->text(), QStringLiteral("+16%"));
    }

    // A command barcode presses its button only while the button is on offer.
    void commandPressesOnlyAnOfferedButton_data() {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        QTest::newRow("offered") << true << true << 1;
        QTest::newRow("disabled") << true << false << 0;
        QTest::newRow("hidden") << false << true << 0;
    }
    void commandPressesOnlyAnOfferedButton() {
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        MessageRecorder boxes;
        boxes.answerInput(QStringLiteral("typed and dropped"));
        ProbeWindow window;
        window.show();
        window.button->setVisible(visible);
        window.button->setEnabled(enabled);
        typeScan(window.input, QStringLiteral("+14%"));
        QCOMPARE(window.clicks, clicks);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Barcode")});
    }

    void idleWindowIsCancelled() {
        QDateTime now(QDate(2024, 3, 4), QTime(10, 0, 0));
        ScanningWindow::SetClock([&now] { return now; });
        ProbeWindow window;
        window.show();
        QVERIFY(window.idleTimerEnabled());
        now = now.addSecs(29);
        window.idleTick();
        QCOMPARE(window.cancels, 0);
        // A key resets the count.
        QTest::keyClick(window.input, Qt::Key_A);
        now = now.addSecs(29);
        window.idleTick();
        QCOMPARE(window.cancels, 0);
        now = now.addSecs(1);
        window.idleTick();
        QCOMPARE(window.cancels, 1);
    }

    void escapeCancels() {
        ProbeWindow window;
        window.show();
        QTest::keyClick(window.input, Qt::Key_Escape);
        QCOMPARE(window.cancels, 1);
        QCOMPARE(window.input->text(), QString());
    }
};

QTEST_MAIN(TestBarcodeHandler)
#include "tst_barcodehandler.moc"
