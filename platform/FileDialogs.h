// The open and save file dialogs, and the folder dialog.
//
// Filters are written as "description|pattern" pairs separated by "|".
// The open dialog keeps the last chosen name for its next use and lets the user
// type a name that does not exist; the save dialog does not ask before
// replacing a file.
//
// Both are Qt's own dialog, opened large enough for its column titles and a
// long file name, and in Russian whatever the user's locale: sizes, file
// types and dates included.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;

namespace platform {

struct FileDialogRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind;
    QString filter;  // in Qt's form, "description (*.ext)"
    QString fileName;  // the folder, for the folder dialog
    QString title;   // empty: the platform's own title
    // The patterns in `filter` were added to descriptions written without
    // them: the dialog lists the descriptions alone, as they were written.
    bool patternsAdded = false;
    // A save dialog that asks before it replaces a file.
    bool confirmOverwrite = false;
    // Added by such a dialog to a name without an extension before it asks.
    QString defaultSuffix;
};

// Tests answer the dialogs here: return the chosen name, or nothing for Cancel.
// An empty function restores the real dialogs.
using FileDialogHook = std::function<std::optional<QString>(const FileDialogRequest&)>;
void SetFileDialogHook(FileDialogHook hook);

// The real dialog for `request`, made but not shown, so a test can look at it.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const FileDialogRequest& request);

// A file's size as the dialogs show it: "512 байт", "12,1 КБ", "3,4 МБ".
QString FileSizeText(qint64 bytes);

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
    // Asks "replace?" before a name that is taken is chosen.
    bool ConfirmOverwrite = false;
    bool Execute(QWidget* parent);
};

// Chooses an existing folder.
class FolderDialog {
public:
    QString Title;
    QString Folder;
    // True when the user chose a folder, which is then in Folder.
    bool Execute(QWidget* parent);
};

// "A (*.a)|*.a|B|*.b" -> "A (*.a);;B (*.b)"
QString QtFilter(const QString& pairs);
// Whether QtFilter adds the patterns to some description.
bool QtFilterAddsPatterns(const QString& pairs);

}  // namespace platform
