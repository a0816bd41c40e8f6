#pragma once

#include "RecordDialog.h"

#include <QList>
#include <QString>

#include <memory>

namespace Ui {
class frmToolNewEdit;
}

namespace Crib {

// The tool editor, on RecordDialog: makes one or more identical tools in the folder it is given (a
// type or a location, the other picked with the folder picker), or changes the descriptive fields
// of the tool it is given. Every save is one transaction that says what it changed once it
// commits; the tools written are read back through savedTools(), and the window that opened it
// lists them as it needs.
class frmToolNewEdit : public RecordDialog {
    Q_OBJECT
public:
    explicit frmToolNewEdit(QWidget *parent = nullptr);
    ~frmToolNewEdit() override;

    // Prepares the window for "New" or "Edit", shows it modally and returns when it has closed;
    // saved tells whether a save of this opening succeeded. A folder preset stays in its box through
    // OK And New; the other is emptied for the next tools.
    void Startup(const QString &mode, bool typePreset, bool locationPreset, qint64 toolId, qint64 typeId,
                 qint64 locationId, const QString &typePath, const QString &locationPath, bool &saved);
    // The checks of the boxes before a save, each refusal said with the focus put into its box.
    void ValidData(bool &valid);
    // The keys of the tools made or changed while the window was open.
    const QList<qint64> &savedTools() const { return m_saved; }

    void cmdTreeLoc_Click();
    void cmdTreeType_Click();

protected:
    bool SaveRecord() override;
    void ClearForNext() override;

private:
    void InitFields();
    bool SaveTool();
    void FillManufacturerList();
    void fail(const QString &reason);

    std::unique_ptr<Ui::frmToolNewEdit> ui;
    bool m_typePreset = false;
    bool m_locationPreset = false;
    qint64 m_toolId = 0;
    QList<qint64> m_saved;
};

} // namespace Crib
