#include "FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace platform {

namespace {
FileDialogHook& Hook()
{
    static FileDialogHook hook;
    return hook;
}

std::optional<QString> Ask(QWidget* parent, const FileDialogRequest& request)
{
    if (Hook())
        return Hook()(request);
    QFileDialog dialog(parent, request.title, QString(), request.filter);
    const bool open = request.kind == FileDialogRequest::Kind::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool Run(QWidget* parent, FileDialogRequest::Kind kind, const QString& filter, QString& fileName,
         const QString& title = QString())
{
    const auto chosen = Ask(parent, {kind, QtFilter(filter), fileName, title});
    if (!chosen)
        return false;
    fileName = *chosen;
    return true;
}
}  // namespace

void SetFileDialogHook(FileDialogHook hook) { Hook() = std::move(hook); }

bool OpenDialog::Execute(QWidget* parent)
{
    return Run(parent, FileDialogRequest::Kind::Open, Filter, FileName);
}

bool SaveDialog::Execute(QWidget* parent)
{
    if (!Run(parent, FileDialogRequest::Kind::Save, Filter, FileName, Title))
        return false;
    // Done here rather than by the dialog, so every name gets the same
    // treatment. A folder keeps its name, so saving into it fails as it should
    // instead of writing a file beside it.
    const QFileInfo chosen(FileName);
    if (!DefaultExt.isEmpty() && !FileName.isEmpty() && chosen.suffix().isEmpty() && !chosen.isDir())
        FileName += QLatin1Char('.') + DefaultExt;
    return true;
}

QString QtFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (description.contains(QLatin1Char('(') + patterns + QLatin1Char(')'))
                        ? description
                        : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace platform
