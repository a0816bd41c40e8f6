#include "Globals.h"
#include "Help.h"
#include "RecordDialog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A dialog of one field whose save succeeds or refuses as the test says, and counts its calls.
class NameDialog : public RecordDialog {
public:
    NameDialog() {
        auto *layout = new QVBoxLayout(this);
        txtName = new QLineEdit(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        layout->addWidget(txtName);
        Buttons buttons;
        for (auto [button, name] : {std::pair{&buttons.ok, "cmdOK"}, std::pair{&buttons.okNew, "cmdOKNew"},
                                    std::pair{&buttons.cancel, "cmdCancel"}}) {
            *button = new QPushButton(QLatin1String(name), this);
            (*button)->setObjectName(QLatin1String(name));
            layout->addWidget(*button);
        }
        Setup setup;
        setup.captionAdd = QStringLiteral("New Name");
        setup.captionEdit = QStringLiteral("Edit Name");
        setup.helpAdd = 110;
        setup.helpEdit = 120;
        setup.helpBrowse = 130;
        setUp(setup, buttons);
    }

    // Opens in a mode without blocking, as startUp would before exec.
    void openIn(FormMode mode) {
        setMode(mode);
        txtName->setText(QStringLiteral("typed"));
        open();
    }

    bool accepts = true;
    int saves = 0;
    int clears = 0;
    QLineEdit *txtName = nullptr;

protected:
    bool SaveRecord() override {
        ++saves;
        return accepts;
    }
    void ClearForNext() override {
        ++clears;
        txtName->clear();
    }
};

QPushButton *button(QWidget *dialog, const char *name) {
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}
} // namespace

class TestRecordDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void okClosesOnlyWhenTheSaveSucceeds_data();
    void okClosesOnlyWhenTheSaveSucceeds();
    void okNewSavesAndStaysOpenInAddOnly_data();
    void okNewSavesAndStaysOpenInAddOnly();
    void cancelRejectsWithoutSaving();
    void captionAndHelpFollowTheMode_data();
    void captionAndHelpFollowTheMode();

private:
    QTemporaryDir m_folder;
    QString m_savedFolder;
};

void TestRecordDialog::init() {
    // One help page for each topic, so the page opened tells the topic asked for.
    m_savedFolder = ProgramFolder;
    ProgramFolder = m_folder.path();
    QDir(m_folder.path()).mkpath(QStringLiteral("help"));
    for (int topic : {110, 120, 130}) {
        QFile page(QDir(m_folder.path()).filePath(QStringLiteral("help/%1.html").arg(topic)));
        QVERIFY(page.open(QIODevice::WriteOnly));
    }
}

void TestRecordDialog::cleanup() {
    SetHelpOpener({});
    ProgramFolder = m_savedFolder;
}

void TestRecordDialog::okClosesOnlyWhenTheSaveSucceeds_data() {
    QTest::addColumn<FormMode>("mode");
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("open");
    QTest::newRow("Add, refused: stays open") << FormMode::Add << false << 1 << true;
    QTest::newRow("Add, saved: closes") << FormMode::Add << true << 1 << false;
    QTest::newRow("Edit, refused: stays open") << FormMode::Edit << false << 1 << true;
    QTest::newRow("Edit, saved: closes") << FormMode::Edit << true << 1 << false;
    QTest::newRow("Browse: closes, nothing saved") << FormMode::Browse << false << 0 << false;
}

void TestRecordDialog::okClosesOnlyWhenTheSaveSucceeds() {
    QFETCH(FormMode, mode);
    QFETCH(bool, accepts);
    QFETCH(int, saves);
    QFETCH(bool, open);
    NameDialog dialog;
    dialog.accepts = accepts;
    dialog.openIn(mode);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::mouseClick(button(&dialog, "cmdOK"), Qt::LeftButton);
    QCOMPARE(dialog.saves, saves);
    QCOMPARE(dialog.isVisible(), open);
    QCOMPARE(accepted.count(), open ? 0 : 1);
    if (!open)
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.txtName->text(), QStringLiteral("typed"));
}

void TestRecordDialog::okNewSavesAndStaysOpenInAddOnly_data() {
    QTest::addColumn<FormMode>("mode");
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("clears");
    QTest::newRow("Add, saved: cleared for the next") << FormMode::Add << true << true << 1 << 1;
    QTest::newRow("Add, refused: kept as typed") << FormMode::Add << false << true << 1 << 0;
    QTest::newRow("Edit: nothing") << FormMode::Edit << true << false << 0 << 0;
}

void TestRecordDialog::okNewSavesAndStaysOpenInAddOnly() {
    QFETCH(FormMode, mode);
    QFETCH(bool, accepts);
    QFETCH(bool, enabled);
    QFETCH(int, saves);
    QFETCH(int, clears);
    NameDialog dialog;
    dialog.accepts = accepts;
    dialog.openIn(mode);
    QCOMPARE(button(&dialog, "cmdOKNew")->isEnabled(), enabled);
    // As code presses it, past a disabled button.
    dialog.cmdOKNew_Click();
    QCOMPARE(dialog.saves, saves);
    QCOMPARE(dialog.clears, clears);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.txtName->text().isEmpty(), clears > 0);
}

void TestRecordDialog::cancelRejectsWithoutSaving() {
    NameDialog dialog;
    dialog.openIn(FormMode::Edit);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::mouseClick(button(&dialog, "cmdCancel"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.saves, 0);
}

void TestRecordDialog::captionAndHelpFollowTheMode_data() {
    QTest::addColumn<FormMode>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("topic");
    QTest::newRow("Add") << FormMode::Add << "New Name" << 110;
    QTest::newRow("Edit") << FormMode::Edit << "Edit Name" << 120;
    // No caption of its own: the one it had stays.
    QTest::newRow("Browse") << FormMode::Browse << "Before" << 130;
}

void TestRecordDialog::captionAndHelpFollowTheMode() {
    QFETCH(FormMode, mode);
    QFETCH(QString, caption);
    QFETCH(int, topic);
    QList<QUrl> asked;
    SetHelpOpener([&asked](const QUrl &url) {
        asked << url;
        return true;
    });
    NameDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Before"));
    dialog.openIn(mode);
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(dialog.mode(), mode);
    QCOMPARE(dialog.helpContext(), topic);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(dialog.txtName, Qt::Key_F1);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().toLocalFile(), HelpPagePath(ProgramFolder, topic));
    QVERIFY(asked.first().toLocalFile().endsWith(QStringLiteral("/%1.html").arg(topic)));
}

QTEST_MAIN(TestRecordDialog)
#include "tst_recorddialog.moc"
