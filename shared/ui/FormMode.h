#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The mode a record window is in. Browse shows records read-only; Add and Edit hold
// typed changes that a save or cancel ends. The job and estimate windows also pass
// through a copy mode while a copy of the shown record is being set up.
enum class FormMode { Browse, Add, Edit, CopyJob, CopyEst };

inline QString formModeText(FormMode mode) {
    switch (mode) {
    case FormMode::Browse:
        return QStringLiteral("Browse");
    case FormMode::Add:
        return QStringLiteral("Add");
    case FormMode::Edit:
        return QStringLiteral("Edit");
    case FormMode::CopyJob:
        return QStringLiteral("CopyJob");
    case FormMode::CopyEst:
        return QStringLiteral("CopyEst");
    }
    return QStringLiteral("Browse");
}

// What a window or dialog has for its mode: Add's, Edit's, or Browse's for every other mode.
template <class T> T ForMode(FormMode mode, const T &add, const T &edit, const T &browse) {
    return mode == FormMode::Add ? add : mode == FormMode::Edit ? edit : browse;
}

// Modes are compared without regard to case ("BROWSE" is Browse).
inline std::optional<FormMode> parseFormMode(QStringView text) {
    for (FormMode mode :
         {FormMode::Browse, FormMode::Add, FormMode::Edit, FormMode::CopyJob, FormMode::CopyEst})
        if (text.compare(formModeText(mode), Qt::CaseInsensitive) == 0)
            return mode;
    return std::nullopt;
}
