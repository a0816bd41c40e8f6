#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class frmSplash;
}
class QLabel;
class QProgressBar;

namespace Crib {

// The picture shown while the explorer first loads: the version, a status line and the progress.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    // Shows it above every other window, centred across and 500 twips above the centre.
    void showCentred();
    // Writes the status text and the progress (0 to 100), and paints at once.
    void setStatus(const QString &text);
    void setProgress(int value);

    QLabel *Label2 = nullptr;
    QLabel *lblStat = nullptr;
    QProgressBar *pb1 = nullptr;

private:
    std::unique_ptr<Ui::frmSplash> ui;
};

} // namespace Crib
