#pragma once

#include <QWidget>
#include <memory>

class RenderedReport;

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

public slots:
    void cmdFirst_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cboZoom_Change();
    void cmdPrint_Click();
    void cmdExport_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    std::unique_ptr<Ui::ReportPreviewWindow> ui;
    std::unique_ptr<RenderedReport> m_report;
    int m_page = 0;
};
