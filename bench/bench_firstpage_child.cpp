// What a user waits for when a report is the first thing a program shows: this program opens the
// database of the program folder it is given as the programs open theirs, previews the shipped job
// list through the path every printing window takes (PreviewReport), and ends the moment the preview
// has drawn page one on the screen. bench_reports starts it and times it from start to end; it is
// no benchmark of its own and prints nothing when all goes well.
//
//     bench_firstpage_child <program folder>
//
// It ends with 0 once page one is on the screen, and with 1, after saying why on standard error,
// when the database does not open or the report does not run.
#include "BenchShop.h"
#include "CurrentUser.h"
#include "Database.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ReportControl.h"
#include "ReportPreview.h"
#include "ReportPreviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Ends the program once the page view has been painted. The process ends at once: letting go of the
// report and the connection is no part of what the user waits for.
class EndWhenDrawn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[]) {
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    // Dates and money print as in the benchmark that starts this program.
    UseReportLocale();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    // A box would wait for a click nobody gives: whatever it says goes to standard error instead.
    SetMessageHandler([](const MessageRequest &request) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        return QMessageBox::Ok;
    });

    ProgramFolder = QDir::cleanPath(QString::fromLocal8Bit(argv[1]));
    DatabasePath = QDir(ProgramFolder).filePath(DatabaseFileName());
    CurrencySymbol = QLocale().currencySymbol(QLocale::CurrencySymbol);
    ClearCurrentUser();
    SharedConnection connection;
    QString error;
    if (!OpenProgramDatabase(ProgramFolder, QLatin1String(kMainConnection), &connection, &error)) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(error));
        return 1;
    }

    ReportControl crp;
    PreviewReport(crp, QStringLiteral("Job_List.rpt"), QString(), QStringLiteral("Job List"));
    ReportPreviewWindow *preview = crp.previewWindow();
    QLabel *page = preview ? preview->findChild<QLabel *>(QStringLiteral("pageView")) : nullptr;
    if (!page) {
        std::fprintf(stderr, "no preview: %d %s\n", crp.LastErrorNumber, qPrintable(crp.LastErrorString));
        return 1;
    }
    EndWhenDrawn end;
    page->installEventFilter(&end);
    page->update();
    return QApplication::exec();
}
