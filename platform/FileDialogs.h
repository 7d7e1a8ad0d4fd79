// The open and save file dialogs.
//
// Filters are written as "description|pattern" pairs separated by "|".
// The open dialog keeps the last chosen name for its next use and lets the user
// type a name that does not exist; the save dialog does not ask before
// replacing a file.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace platform {

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind;
    QString filter;  // in Qt's form, "description (*.ext)"
    QString fileName;
    QString title;   // empty: the platform's own title
    // The patterns in `filter` were added to descriptions written without
    // them: the dialog lists the descriptions alone, as they were written.
    bool patternsAdded = false;
};

// Tests answer the dialogs here: return the chosen name, or nothing for Cancel.
// An empty function restores the real dialogs.
using FileDialogHook = std::function<std::optional<QString>(const FileDialogRequest&)>;
void SetFileDialogHook(FileDialogHook hook);

class OpenDialog {
public:
    QString Filter;
    QString FileName;
    QString Title;  // empty: the platform's own title
    // True when the user chose a name, which is then in FileName.
    bool Execute(QWidget* parent);
};

class SaveDialog {
public:
    QString Filter;
    QString FileName;
    QString Title;
    // Added, after a dot, to a chosen name whose file part has no extension.
    QString DefaultExt;
    bool Execute(QWidget* parent);
};

// "A (*.a)|*.a|B|*.b" -> "A (*.a);;B (*.b)"
QString QtFilter(const QString& pairs);
// Whether QtFilter adds the patterns to some description.
bool QtFilterAddsPatterns(const QString& pairs);

}  // namespace platform
