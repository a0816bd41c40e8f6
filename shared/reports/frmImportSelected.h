#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class frmImportSelected;
}

// Second step of registering a report: name, description and report type for the chosen
// template file, added to the catalogue as a new row that is neither default nor OEM.
// It opens on the report type it is given (the one the catalogue window shows; a type it
// cannot import under leaves the choice open). startUp returns Accepted when a report was
// added, so that the caller rereads what it lists.
class frmImportSelected : public QDialog {
    Q_OBJECT
public:
    // `fileName` is the chosen template's name, without folder. The types offered are the
    // office program's unless given (the crib offers its own modules); systemMessages: a refused
    // entry is told as the crib tells it ("System Message", information icon).
    frmImportSelected(const QString &fileName, const QString &reportType, QWidget *parent = nullptr,
                      const QStringList &types = {}, bool systemMessages = false);
    ~frmImportSelected() override;

    // The longest name and description the catalogue keeps.
    static constexpr int kNameLength = 50;
    static constexpr int kDescriptionLength = 300;

    int startUp();

    void cmdImport_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void limitDescription();

    std::unique_ptr<Ui::frmImportSelected> ui;
    QString m_fileName;
    bool m_systemMessages = false;
};
