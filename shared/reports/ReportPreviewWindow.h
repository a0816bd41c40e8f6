#pragma once

#include "ReportEngine.h"

#include <QTimer>
#include <QWidget>
#include <memory>

namespace Ui {
class ReportPreviewWindow;
}

// The preview of one report run: its pages one at a time, paging, zoom, printing and
// saving as PDF. Each run gets a window of its own, deleted when it closes.
class ReportPreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreviewWindow(std::unique_ptr<RenderedReport> report, QWidget *parent = nullptr);
    ~ReportPreviewWindow() override;

    const RenderedReport &report() const { return *m_report; }
    int currentPage() const { return m_page; } // from 0
    void showPage(int page);
    // Screen pixels per layout pixel at the chosen zoom.
    double zoomScale() const;

    // Whether every page is laid out; until then the window lays out the rest a slice at a
    // time and shows how far it has got.
    bool isLaidOut() const;

public slots:
    void cmdFirst_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cboZoom_Change();
    void cmdPrint_Click();
    void cmdExport_Click();
    void cmdCancel_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void layOutSome();
    void updatePaging();
    // Lays out whatever is left, with a progress dialog; false when the user cancelled.
    bool finishLayout();
    // A progress dialog's callback for printing and saving.
    RenderedReport::Progress progressTo(class QProgressDialog &dialog);

    std::unique_ptr<Ui::ReportPreviewWindow> ui;
    std::unique_ptr<RenderedReport> m_report;
    int m_page = 0;
    QTimer m_layoutTimer;
    bool m_pageDrawn = false;     // the page view has been painted at least once
    bool m_toldPageLimit = false; // the layout stopped at RenderedReport::MaxPages, and the user was told
    bool m_toldReadFailure = false; // the report's later rows could not be read, and the user was told
};
