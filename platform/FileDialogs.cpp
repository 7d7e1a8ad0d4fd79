#include "FileDialogs.h"
#include "FileNames.h"

#include "ErrorBox.h"
#include "SafeFile.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QStringList>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>
#include <array>

namespace platform {

namespace {
FileDialogHook& Hook()
{
    static FileDialogHook hook;
    return hook;
}

QLocale Russian() { return QLocale(QLocale::Russian, QLocale::Russia); }

// Qt's dialog writes sizes and dates in the system's language and types in
// the default locale's; these columns are written in Russian here instead.
class RussianColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only the display text from the size column on is replaced; names, icons and the other
        // roles pass through, as does everything when the source is not a file system model.
        if (role != Qt::DisplayRole || !files || index.column() < SizeColumn)
            return QIdentityProxyModel::data(index, role);
        // The view's index belongs to this proxy, while fileInfo accepts only indexes of the
        // source model.
        const QFileInfo file = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case SizeColumn:
            return file.isDir() ? QString() : FileSizeText(file.size());
        case TypeColumn:
            return file.isDir() ? QStringLiteral("Папка") : TypeText(file);
        case DateColumn:
            return Russian().toString(file.lastModified(), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    // The numbers follow QFileSystemModel's column order, where 0 is the name.
    enum { SizeColumn = 1, TypeColumn, DateColumn };

    // The shared MIME database gives a type's description in the default
    // locale's language.
    static QString TypeText(const QFileInfo& file)
    {
        // A default-constructed QLocale is a copy of the current default, kept to be put back
        // below. The switch is process-wide, so the description must be fetched between the two
        // setDefault calls.
        const QLocale previous;
        QLocale::setDefault(Russian());
        const QString text =
            QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).comment();
        QLocale::setDefault(previous);
        return text;
    }
};

// Wide enough that the column titles and a 40-character file name read whole.
const QSize DialogSize(860, 520);

class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void showEvent(QShowEvent* event) override
    {
        QFileDialog::showEvent(event);
        WidenColumns();
    }

private:
    // The names take what the other columns leave, and those are as wide as
    // their titles and texts; the places on the left are shown whole too.
    void WidenColumns()
    {
        // These are the object names Qt gives the parts inside its own dialog. A part that is not
        // found is skipped, and the dialog then keeps its usual layout.
        if (auto* list = findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = list->header();
            // While the last section stretches, it ignores its resize mode and would compete with
            // the name column for the spare width.
            header->setStretchLastSection(false);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int column = 1; column < header->count(); ++column)
                header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
        auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
        auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
        if (!places || !splitter || splitter->count() != 2)
            return;
        // The size hint covers the entries alone, so the frame on both sides and room for a scroll
        // bar are added.
        const int placesWidth = places->sizeHintForColumn(0) + 2 * places->frameWidth()
                              + places->verticalScrollBar()->sizeHint().width();
        const QList<int> sizes = splitter->sizes();
        // The total stays the same and only the divider moves: with sizes 100 and 700 and 180
        // needed, the panes become 180 and 620. A pane that is already wide enough is left alone.
        if (sizes[0] < placesWidth)
            splitter->setSizes({placesWidth, sizes[0] + sizes[1] - placesWidth});
    }
};

std::optional<QString> Ask(QWidget* parent, const FileDialogRequest& request)
{
    if (Hook())
        return Hook()(request);
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(parent, request);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

// The question before a save over `fileName`; true at once where nothing
// has that name.
bool MayReplace(QWidget* parent, const QString& fileName)
{
    const files::SaveTarget target = files::WhatSaveReplaces(platform::EncodeFileName(fileName).toStdString());
    // A folder is not replaced: the save into it fails as it should.
    if (!target.exists || (!target.link && QFileInfo(fileName).isDir()))
        return true;
    const QString name = QFileInfo(fileName).fileName();
    if (!target.link)
        return AskQuestion(parent, QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(name));
    const QString file = platform::FromFilePath(target.file);
    return AskQuestion(parent, target.fileExists
                                   ? QStringLiteral("«%1» — ссылка на файл «%2». Заменить этот файл?")
                                         .arg(name, file)
                                   : QStringLiteral("«%1» — ссылка на «%2». Сохранить файл туда?")
                                         .arg(name, file));
}

bool Run(QWidget* parent, FileDialogRequest::Kind kind, const QString& filter, QString& fileName,
         const QString& title = QString())
{
    // The current name goes in as the dialog's starting choice and is overwritten only after a
    // choice is made.
    const auto chosen =
        Ask(parent, {kind, QtFilter(filter), fileName, title, QtFilterAddsPatterns(filter)});
    if (!chosen)
        return false;
    fileName = *chosen;
    return true;
}
}  // namespace

void SetFileDialogHook(FileDialogHook hook) { Hook() = std::move(hook); }

// Qt's own dialog, not the desktop's: only it can be told its size and the
// language of its columns.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const FileDialogRequest& request)
{
    auto dialog = std::make_unique<FileDialog>(parent, request.title, QString(), request.filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The dialog is the proxy's parent and deletes it, so the raw new needs no owner here.
    dialog->setProxyModel(new RussianColumns(dialog.get()));
    dialog->resize(DialogSize);
    if (request.kind == FileDialogRequest::Kind::Folder) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        if (!request.fileName.isEmpty())
            dialog->setDirectory(request.fileName);
        // The accept mode, name filter details and overwrite option below concern files only.
        return dialog;
    }
    const bool open = request.kind == FileDialogRequest::Kind::Open;
    dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // Hiding the details drops the bracketed patterns from the whole list, so it is asked for only
    // when QtFilter had to add some.
    dialog->setOption(QFileDialog::HideNameFilterDetails, request.patternsAdded);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    return dialog;
}

QString FileSizeText(qint64 bytes)
{
    static const std::array<const char*, 5> units{"байт", "КБ", "МБ", "ГБ", "ТБ"};
    // Byte counts are whole, so they are written without a decimal part.
    if (bytes < 1024)
        return QStringLiteral("%1 %2").arg(bytes).arg(QString::fromUtf8(units[0]));
    double value = double(bytes);
    std::size_t unit = 0;
    // Stops at the last unit however large the value is. For 12390 bytes one division gives
    // 12.0996, shown as "12,1 КБ".
    while (value >= 1024 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    return Russian().toString(value, 'f', 1) + QLatin1Char(' ') + QString::fromUtf8(units[unit]);
}

bool OpenDialog::Execute(QWidget* parent)
{
    return Run(parent, FileDialogRequest::Kind::Open, Filter, FileName, Title);
}

bool SaveDialog::Execute(QWidget* parent)
{
    for (;;) {
        if (!Run(parent, FileDialogRequest::Kind::Save, Filter, FileName, Title))
            return false;
        // Done here rather than by the dialog, so every name gets the same
        // treatment. A folder keeps its name, so saving into it fails as it
        // should instead of writing a file beside it.
        const QFileInfo chosen(FileName);
        if (!DefaultExt.isEmpty() && !FileName.isEmpty() && chosen.suffix().isEmpty() && !chosen.isDir())
            FileName += QLatin1Char('.') + DefaultExt;
        if (!ConfirmOverwrite || FileName.isEmpty() || MayReplace(parent, FileName))
            return true;
    }
}

bool FolderDialog::Execute(QWidget* parent)
{
    // The empty filter splits into a single part, which makes no pair, so the request carries no
    // filter at all.
    return Run(parent, FileDialogRequest::Kind::Folder, QString(), Folder, Title);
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
    // Steps over whole pairs, so a last description without a pattern is dropped.
    // "Text|*.txt;*.log" gives the description "Text" and the patterns "*.txt *.log", separated by
    // spaces as Qt expects.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append({parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))});
    return filters;
}

bool NamesItsPatterns(const NameFilter& filter)
{
    // "A (*.a)" with the pattern "*.a" contains "(*.a)" and is used as it stands; plain "A" does
    // not, and gets the brackets from QtFilter.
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
    // One description without its patterns is enough, since the dialog's option covers all filters
    // together.
    return std::ranges::any_of(filters, [](const NameFilter& filter) { return !NamesItsPatterns(filter); });
}

}  // namespace platform
