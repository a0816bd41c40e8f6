#include "Password.h"
#include "ProgramFolderSetup.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Setting up a new program folder: what it lacks comes from the program folder of the build
// (master.mdb, the report templates, the help pages), and without one the failure says what the
// folder must hold.
class TestProgramFolderSetup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void copiesWhatTheFolderLacks();
    void withoutBuildSaysWhatFolderMustHold();
    void adminToolSetsUpEmptyFolder();

private:
    // The build's program folder, where master.mdb is made.
    static QString buildFolder() { return QFileInfo(masterDatabasePath()).absolutePath(); }
    // Its files that a new folder takes, relative to it.
    static QStringList expectedFiles();
};

void TestProgramFolderSetup::initTestCase() {
    SetPasswordHashIterations(1000);
    QVERIFY(QFileInfo::exists(masterDatabasePath()));
    QVERIFY2(expectedFiles().size() > 2, "the build's program folder holds no reports or help pages");
}

QStringList TestProgramFolderSetup::expectedFiles() {
    const QDir build(buildFolder());
    QStringList files{QStringLiteral("master.mdb")};
    files += build.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    const QStringList pages = QDir(build.filePath(QStringLiteral("help"))).entryList(QDir::Files, QDir::Name);
    for (const QString &page : pages)
        files << QStringLiteral("help/") + page;
    return files;
}

void TestProgramFolderSetup::copiesWhatTheFolderLacks() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.filePath(QStringLiteral("Shop"))); // not made yet
    const QStringList expected = expectedFiles();
    const QString report = expected.at(1);
    QVERIFY(report.endsWith(QStringLiteral(".rpt")));
    // A report the shop changed stays as it is.
    QVERIFY(QDir().mkpath(folder.path()));
    {
        QFile own(folder.filePath(report));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("the shop's own\n");
    }

    FolderSetUp done;
    QString error;
    QVERIFY2(SetUpProgramFolder(folder.path(), &done, &error, buildFolder()), qPrintable(error));
    QStringList copied = expected;
    copied.removeOne(report);
    QCOMPARE(done.copiedFiles, copied);
    for (const QString &file : expected)
        QVERIFY2(QFileInfo::exists(folder.filePath(file)), qPrintable(file));
    QFile own(folder.filePath(report));
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("the shop's own\n"));
    QVERIFY(done.createdDatabase);
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("Tavex.mdb"))));
    QVERIFY(!done.initialPassword.isEmpty());

    FolderSetUp again;
    QVERIFY2(SetUpProgramFolder(folder.path(), &again, &error, buildFolder()), qPrintable(error));
    QVERIFY(again.copiedFiles.isEmpty());
    QVERIFY(!again.createdDatabase);
    QVERIFY(again.initialPassword.isEmpty());
}

void TestProgramFolderSetup::withoutBuildSaysWhatFolderMustHold() {
    QTemporaryDir dir;
    QTemporaryDir noBuild; // a folder without master.mdb is no program folder to copy from
    QVERIFY(dir.isValid() && noBuild.isValid());
    FolderSetUp done;
    QString error;
    QVERIFY(!SetUpProgramFolder(dir.path(), &done, &error, noBuild.path()));
    for (const QString &mention : {QStringLiteral("master.mdb"), QStringLiteral("*.rpt"),
                                   QStringLiteral("help"), QDir::toNativeSeparators(noBuild.path())})
        QVERIFY2(error.contains(mention), qPrintable(error));
    QVERIFY(done.copiedFiles.isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestProgramFolderSetup::adminToolSetsUpEmptyFolder() {
    // The tool lands in build/tools, beside the build's program folder build/Tavex.
    const QString tool = QDir(buildFolder()).filePath(QStringLiteral("../tools/tavex-admin"));
    QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool));
    QCOMPARE(QDir(BuildProgramFolderOf(QFileInfo(tool).absolutePath())).canonicalPath(),
             QDir(buildFolder()).canonicalPath());

    QProcess usage;
    usage.start(tool, {});
    QVERIFY(usage.waitForFinished(-1));
    QCOMPARE(usage.exitCode(), 2);
    const QString usageText = QString::fromUtf8(usage.readAllStandardError());
    QVERIFY2(usageText.contains(QStringLiteral("master.mdb")) && usageText.contains(QStringLiteral("*.rpt")),
             qPrintable(usageText));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess setup;
    setup.start(tool, {QStringLiteral("setup-folder"), dir.path()});
    QVERIFY(setup.waitForFinished(-1));
    QVERIFY2(setup.exitCode() == 0, setup.readAllStandardError().constData());
    const QString said = QString::fromUtf8(setup.readAllStandardOutput());
    QVERIFY2(said.contains(QStringLiteral("Initial password")), qPrintable(said));
    for (const QString &file : expectedFiles())
        QVERIFY2(QFileInfo::exists(QDir(dir.path()).filePath(file)), qPrintable(file));
    QVERIFY(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("Tavex.mdb"))));
    // The local accounting package's company file comes with the folder.
    QVERIFY(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("Ledger.db"))));
}

QTEST_GUILESS_MAIN(TestProgramFolderSetup)
#include "tst_programfoldersetup.moc"
