#include "FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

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
    dialog.setOption(QFileDialog::HideNameFilterDetails, request.patternsAdded);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool Run(QWidget* parent, FileDialogRequest::Kind kind, const QString& filter, QString& fileName,
         const QString& title = QString())
{
    const auto chosen =
        Ask(parent, {kind, QtFilter(filter), fileName, title, QtFilterAddsPatterns(filter)});
    if (!chosen)
        return false;
    fileName = *chosen;
    return true;
}
}  // namespace

void SetFileDialogHook(FileDialogHook hook) { Hook() = std::move(hook); }

bool OpenDialog::Execute(QWidget* parent)
{
    return Run(parent, FileDialogRequest::Kind::Open, Filter, FileName, Title);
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

namespace {
struct NameFilter {
    QString description;
    QString patterns;  // space separated
};

QList<NameFilter> Filters(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QList<NameFilter> filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append({parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))});
    return filters;
}

bool NamesItsPatterns(const NameFilter& filter)
{
    return filter.description.contains(QLatin1Char('(') + filter.patterns + QLatin1Char(')'));
}
}  // namespace

QString QtFilter(const QString& pairs)
{
    QStringList filters;
    for (const NameFilter& filter : Filters(pairs))
        filters << (NamesItsPatterns(filter)
                        ? filter.description
                        : filter.description + QStringLiteral(" (") + filter.patterns + QLatin1Char(')'));
    return filters.join(QStringLiteral(";;"));
}

bool QtFilterAddsPatterns(const QString& pairs)
{
    const QList<NameFilter> filters = Filters(pairs);
    return std::ranges::any_of(filters, [](const NameFilter& filter) { return !NamesItsPatterns(filter); });
}

}  // namespace platform
