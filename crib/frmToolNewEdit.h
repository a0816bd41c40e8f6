#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui {
class frmToolNewEdit;
}

namespace Crib {

class frmTree;

// The tool editor: makes one or more identical tools in the folder the explorer's tree shows (its
// type or its location, the other picked with the folder picker), or changes the descriptive fields
// of the tool selected in the explorer's list. Every save is one transaction; the explorer, which may
// be absent, lists its folder again after each one.
class frmToolNewEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmToolNewEdit(frmTree *explorer, QWidget *parent = nullptr);
    ~frmToolNewEdit() override;

    // Prepares the window for "New" or "Edit", shows it modally and returns when it has closed;
    // saved tells whether a save of this opening succeeded.
    void Startup(const QString &mode, bool typePreset, bool locationPreset, qint64 toolId, qint64 typeId,
                 qint64 locationId, const QString &typePath, const QString &locationPath, bool &saved);
    // The checks of the boxes before a save, each refusal said with the focus put into its box.
    void ValidData(bool &valid);

    void cmdOK_Click();
    void cmdOKNew_Click();
    void cmdTreeLoc_Click();
    void cmdTreeType_Click();

private:
    void InitFields();
    bool SaveTool();
    void FillManufacturerList();
    void fail(const QString &reason);

    std::unique_ptr<Ui::frmToolNewEdit> ui;
    QPointer<frmTree> m_explorer;
    QString m_mode;
    bool m_typePreset = false;
    bool m_locationPreset = false;
    qint64 m_toolId = 0;
    bool m_saved = false;
};

} // namespace Crib
