// Tests of the open and save dialogs: the test hook's answers, the real
// dialog's filter, mode, title, default extension and size, its columns in
// Russian, and the filter and file size texts.
#include "Application.h"
#include "FileDialogs.h"
#include "PlatformTestSupport.h"

#include <QtTest>

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>
#include <optional>

using namespace platform;
using namespace platformtest;

namespace {

const QString LongFileName = QStringLiteral("Итоговая контрольная работа, 7 класс.zdn");

// Finds the detailed list by the object name it has inside Qt's own dialog. A dialog drawn by the
// system has no such child, and the result is then null, so callers check it.
QTreeView* FileList(QFileDialog& dialog)
{
    return dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
}

}  // namespace

class FileDialogsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void fileDialog_hookAnswers_data();
    void fileDialog_hookAnswers();
    void fileDialog_realDialogIsConfigured_data();
    void fileDialog_realDialogIsConfigured();
    void qtFilter_data();
    void qtFilter();

    // Save dialog title and default extension
    void saveDialog_defaultExt_data();
    void saveDialog_defaultExt();
    void saveDialog_realDialogHasTitle();
    void fileDialog_realDialogListsTheDescriptions_data();
    void fileDialog_realDialogListsTheDescriptions();

    // Dialogs that read whole
    void fileDialog_largeEnoughForColumnsAndLongName();
    void fileDialog_columnsInRussianWhateverTheLocale();
    void fileSizeText_data();
    void fileSizeText();
};

void FileDialogsTest::fileDialog_hookAnswers_data()
{
    QTest::addColumn<bool>("open");

    QTest::newRow("open") << true;
    QTest::newRow("save") << false;
}

void FileDialogsTest::fileDialog_hookAnswers()
{
    QFETCH(bool, open);

    QList<FileDialogRequest> requests;
    // The hook captures this by reference, so changing it between calls changes the next reply; no
    // value stands for Cancel.
    std::optional<QString> answer;
    SetFileDialogHook([&](const FileDialogRequest& request) {
        requests << request;
        return answer;
    });
    OpenDialog openDialog;
    SaveDialog saveDialog;
    // A reference into the dialog under test, so it shows what Execute did to the name without
    // asking again which dialog it was.
    QString& fileName = open ? openDialog.FileName : saveDialog.FileName;
    (open ? openDialog.Filter : saveDialog.Filter) = QStringLiteral("Файлы ЛОМПАРа (*.zdn)|*.zdn");
    auto execute = [&] { return open ? openDialog.Execute(nullptr) : saveDialog.Execute(nullptr); };
    const auto kind = open ? FileDialogRequest::Kind::Open : FileDialogRequest::Kind::Save;

    answer = QStringLiteral("/home/ученик/тест 1.zdn");
    QVERIFY(execute());
    QCOMPARE(fileName, QStringLiteral("/home/ученик/тест 1.zdn"));
    QCOMPARE(requests.size(), 1);
    QVERIFY(requests[0].kind == kind);
    // The hook gets the filter already in Qt's form. The description names its pattern itself, so
    // the part after the bar is dropped and not added twice.
    QCOMPARE(requests[0].filter, QStringLiteral("Файлы ЛОМПАРа (*.zdn)"));
    QCOMPARE(requests[0].fileName, QString());

    // Cancel keeps the name; the dialog is offered the last name chosen.
    answer = std::nullopt;
    QVERIFY(!execute());
    QCOMPARE(fileName, QStringLiteral("/home/ученик/тест 1.zdn"));
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[1].fileName, QStringLiteral("/home/ученик/тест 1.zdn"));

    answer = QStringLiteral("/tmp/b.zdn");
    QVERIFY(execute());
    QCOMPARE(fileName, QStringLiteral("/tmp/b.zdn"));
    QCOMPARE(requests.size(), 3);
    // Still the first name: the Cancel in between neither cleared nor replaced what is offered.
    QCOMPARE(requests[2].fileName, QStringLiteral("/home/ученик/тест 1.zdn"));
    QVERIFY(requests[2].kind == kind);
}

// With the hook emptied the real dialog opens: the filter, the mode and the
// last name are set on it, and closing it is a Cancel.
void FileDialogsTest::fileDialog_realDialogIsConfigured_data() { fileDialog_hookAnswers_data(); }

void FileDialogsTest::fileDialog_realDialogIsConfigured()
{
    QFETCH(bool, open);

    // The folder has to exist for the dialog to open in it; the file named in it is never created.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString lastName = folder.filePath(QStringLiteral("прошлый.zdn"));

    OpenDialog openDialog;
    SaveDialog saveDialog;
    QString& fileName = open ? openDialog.FileName : saveDialog.FileName;
    (open ? openDialog.Filter : saveDialog.Filter) = QStringLiteral("Файлы ЛОМПАРа (*.zdn)|*.zdn");
    fileName = lastName;

    // Needed beside the other values: AcceptOpen and AnyFile are the zero values, so mode and
    // fileMode would look right in the "open" row even if no dialog had been seen.
    bool seen = false;
    QStringList filters;
    QFileDialog::AcceptMode mode{};
    QFileDialog::FileMode fileMode{};
    // Starts as the opposite of what is expected, so only a real reading can turn it to false.
    bool confirmsOverwrite = true;
    QString selectedFolder;
    inspectModalLater([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            seen = true;
            filters = dialog->nameFilters();
            mode = dialog->acceptMode();
            fileMode = dialog->fileMode();
            confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            selectedFolder = dialog->directory().absolutePath();
            dialog->reject();
        } else {
            // Any other modal window is closed too, otherwise Execute would wait for ever.
            modal->close();
        }
    });
    SetFileDialogHook({});
    const bool chosen = open ? openDialog.Execute(nullptr) : saveDialog.Execute(nullptr);
    // Put back before the checks, as a failed one returns at once. This hook answers Cancel, so a
    // later Execute does not open a dialog that nobody closes.
    SetFileDialogHook([](const FileDialogRequest&) { return std::optional<QString>(); });

    QVERIFY(seen);
    QVERIFY(!chosen);
    QCOMPARE(fileName, lastName);
    QCOMPARE(filters, QStringList{QStringLiteral("Файлы ЛОМПАРа (*.zdn)")});
    QCOMPARE(mode, open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Expected for opening as well: the dialog lets a name through even if there is no such file,
    // and dealing with that is left to the caller.
    QCOMPARE(fileMode, QFileDialog::AnyFile);
    // The dialog must not ask about overwriting by itself; whoever calls Execute gets the name of
    // an existing file without a question.
    QVERIFY(!confirmsOverwrite);
    // Both sides pass through QDir, so that a difference in how the path is written does not
    // count.
    QCOMPARE(selectedFolder, QDir(folder.path()).absolutePath());
}

void FileDialogsTest::qtFilter_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("expected");

    // Fields go in pairs, description then patterns. "A (*.a)" already holds its pattern and stays
    // as it is; "B" does not, so "*.b;*.c" is added in brackets with a space for the semicolon.
    // Pairs are joined by ";;".
    QTest::newRow("two filters") << "A (*.a)|*.a|B|*.b;*.c" << "A (*.a);;B (*.b *.c)";
    QTest::newRow("task files") << "Файлы ЛОМПАРа (*.zdn)|*.zdn" << "Файлы ЛОМПАРа (*.zdn)";
    QTest::newRow("no patterns in description") << "Все файлы|*.*" << "Все файлы (*.*)";
    QTest::newRow("three filters") << "Задания (*.zdn)|*.zdn|Тексты|*.txt|Все|*"
                                   << "Задания (*.zdn);;Тексты (*.txt);;Все (*)";
    // No pairs give an empty text, not a pair of empty brackets.
    QTest::newRow("empty") << "" << "";
}

void FileDialogsTest::qtFilter()
{
    QFETCH(QString, pairs);
    QFETCH(QString, expected);

    QCOMPARE(QtFilter(pairs), expected);
}

void FileDialogsTest::saveDialog_defaultExt_data()
{
    QTest::addColumn<QString>("chosen");   // relative to a folder that holds "sub/"
    QTest::addColumn<QString>("defaultExt");
    QTest::addColumn<QString>("result");
    QTest::newRow("no extension") << "task" << "zdn" << "task.zdn";
    QTest::newRow("has one") << "task.zdn" << "zdn" << "task.zdn";
    // Any extension keeps the default one away, not only the same one: "task.txt" does not become
    // "task.txt.zdn".
    QTest::newRow("another one") << "task.txt" << "zdn" << "task.txt";
    QTest::newRow("no default") << "task" << "" << "task";
    // "sub" has no extension either, but it names a folder that exists, so nothing may be added.
    QTest::newRow("a folder keeps its name") << "sub" << "zdn" << "sub";
}

void FileDialogsTest::saveDialog_defaultExt()
{
    QFETCH(QString, chosen);
    QFETCH(QString, defaultExt);
    QFETCH(QString, result);
    QTemporaryDir folder;
    // Made in every row, though only the row that chooses "sub" depends on it. "task" is never
    // created, so it is taken for a new file.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    FileDialogRequest seen{};
    SetFileDialogHook([&](const FileDialogRequest& request) {
        // A copy, because the request is looked at after Execute has returned.
        seen = request;
        return std::optional<QString>(folder.filePath(chosen));
    });
    SaveDialog dialog;
    dialog.Title = QStringLiteral("Тест1");
    dialog.DefaultExt = defaultExt;
    QVERIFY(dialog.Execute(nullptr));
    // The hook's answer goes through the same extension step as a choice in the dialog, which is
    // why this rule can be tested without opening one.
    QCOMPARE(dialog.FileName, folder.filePath(result));
    QCOMPARE(seen.title, QStringLiteral("Тест1"));
}

void FileDialogsTest::saveDialog_realDialogHasTitle()
{
    SaveDialog dialog;
    dialog.Title = QStringLiteral("Тест1");
    dialog.Filter = QStringLiteral("Файлы ЛОМПАРа (*.zdn)|*.zdn");
    QString title;
    inspectModalLater([&](QWidget* modal) {
        title = modal->windowTitle();
        if (auto* fileDialog = qobject_cast<QFileDialog*>(modal))
            fileDialog->reject();
        else
            modal->close();
    });
    // The inspector is queued by now; with the hook empty, the next call blocks until the
    // inspector has rejected the dialog.
    SetFileDialogHook({});
    const bool chosen = dialog.Execute(nullptr);
    SetFileDialogHook([](const FileDialogRequest&) { return std::optional<QString>(); });
    QVERIFY(!chosen);
    QCOMPARE(title, QStringLiteral("Тест1"));
}

void FileDialogsTest::fileDialog_realDialogListsTheDescriptions_data()
{
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("listed");
    QTest::newRow("description names its pattern")
        << "Файлы ЛОМПАРа (*.zdn)|*.zdn" << "Файлы ЛОМПАРа (*.zdn)";
    // Here the brackets hold ".zdn" without the star, which is no pattern, so the real pattern has
    // to reach the dialog apart from the text shown.
    QTest::newRow("description without the pattern")
        << "Только файлы ЛОМПАРа (.zdn)|*.zdn" << "Только файлы ЛОМПАРа (.zdn)";
    // The description ends in a space before the bar; the list is expected to show it without that
    // space.
    QTest::newRow("unclosed bracket")
        << "Только файлы ЛОМПАРа (*.zdn |*.zdn" << "Только файлы ЛОМПАРа (*.zdn";
}

// The list of file types shows each description as written, while the
// dialog still filters by the pattern.
void FileDialogsTest::fileDialog_realDialogListsTheDescriptions()
{
    QFETCH(QString, pairs);
    QFETCH(QString, listed);
    SaveDialog dialog;
    dialog.Filter = pairs;
    QStringList listedTypes;
    QStringList filters;
    inspectModalLater([&](QWidget* modal) {
        if (auto* fileDialog = qobject_cast<QFileDialog*>(modal)) {
            // The combo box is found by its name inside Qt's own dialog. If it is not there the
            // list stays empty and the comparison below fails.
            if (auto* types = fileDialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < types->count(); ++i)
                    listedTypes << types->itemText(i);
            filters = fileDialog->nameFilters();
            fileDialog->reject();
        } else {
            modal->close();
        }
    });
    SetFileDialogHook({});
    const bool chosen = dialog.Execute(nullptr);
    SetFileDialogHook([](const FileDialogRequest&) { return std::optional<QString>(); });
    QVERIFY(!chosen);
    QCOMPARE(listedTypes, QStringList{listed});
    // QFileDialog stores its filters with runs of spaces reduced to one, so the expected text is
    // reduced too. A description ending in a space would otherwise differ by that space.
    QCOMPARE(filters, QStringList{QtFilter(pairs).simplified()});
    // The comparison above has made sure that there is exactly one filter to index.
    QVERIFY(filters[0].endsWith(QStringLiteral("(*.zdn)")));
}

void FileDialogsTest::fileDialog_largeEnoughForColumnsAndLongName()
{
    // Holds the sample at its length: a shorter name would make the width check below easier to
    // pass without anyone noticing.
    QCOMPARE(LongFileName.size(), 40);
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(
        nullptr, {FileDialogRequest::Kind::Open, QStringLiteral("Файлы ЛОМПАРа (*.zdn)"), {}, {}});
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY2(dialog->width() >= 860 && dialog->height() >= 520,
             qPrintable(QStringLiteral("%1x%2").arg(dialog->width()).arg(dialog->height())));
    QTreeView* list = FileList(*dialog);
    QVERIFY(list);
    QHeaderView* header = list->header();
    // Measured in the list's font, while the titles below are measured in the header's. The name
    // must be narrower than the column, not just equal to it.
    QVERIFY(header->sectionSize(0) > list->fontMetrics().horizontalAdvance(LongFileName));
    for (int column = 0; column < header->count(); ++column) {
        const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
        // The size hint takes in what the style adds round a title, so it can ask for more than
        // the bare text measured next. The title serves as the message, to tell which column
        // failed.
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column), qPrintable(title));
        QVERIFY2(header->fontMetrics().horizontalAdvance(title) < header->sectionSize(column),
                 qPrintable(title));
    }
    // Every column is on show without scrolling.
    QVERIFY(header->length() <= list->viewport()->width());
}

// Sizes, types and dates in Russian while the program runs under English.
void FileDialogsTest::fileDialog_columnsInRussianWhateverTheLocale()
{
    // Set before SetUpApplication, so that the set-up runs with English as the default locale and
    // has to bring in the Russian texts regardless.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SetUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()), QStringLiteral("test"));
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Уроки")));
    QFile text(folder.filePath(QStringLiteral("заметки.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // Five letters and a line end make the 6 bytes expected below; the file is not opened in text
    // mode, so the line end stays one byte on every platform.
    text.write("hello\n");
    // Closed before the dialog looks, so the size and the date it reads are final.
    text.close();

    std::unique_ptr<QFileDialog> dialog = MakeFileDialog(
        nullptr, {FileDialogRequest::Kind::Open, QStringLiteral("Все файлы (*)"), {}, {}});
    dialog->setDirectory(folder.path());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTreeView* list = FileList(*dialog);
    QVERIFY(list);
    QAbstractItemModel* model = list->model();
    // Gives the texts of columns 1 to 3 for the entry of that name, or an empty list while the
    // entry is not there. The root index is asked for on each call, as the model goes on loading
    // between calls.
    const auto row = [&](const QString& name) {
        QStringList cells;
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < model->rowCount(root); ++r)
            if (model->index(r, 0, root).data().toString() == name)
                for (int column = 1; column < 4; ++column)
                    cells << model->index(r, column, root).data().toString();
        return cells;
    };
    // The file system model fills in the background, so the check is repeated until the row
    // appears with its three cells.
    QTRY_COMPARE(row(QStringLiteral("заметки.txt")).size(), 3);
    QTRY_COMPARE(row(QStringLiteral("Уроки")).size(), 3);

    // The cells start at column 1, so index 0 is the size, 1 the type and 2 the date.
    const QStringList file = row(QStringLiteral("заметки.txt"));
    QCOMPARE(file[0], QStringLiteral("6 байт"));
    // The whole text must be Cyrillic letters, spaces, commas or hyphens, so one Latin letter
    // fails it. "Ё" and "ё" are listed because they lie outside the ranges А-Я and а-я. The exact
    // name of a file type depends on the system's type database, so only the script is checked.
    static const QRegularExpression russianWords(QStringLiteral("^[А-Яа-яЁё ,-]+$"));
    QVERIFY2(russianWords.match(file[1]).hasMatch(), qPrintable(file[1]));
    const QDateTime modified = QFileInfo(text).lastModified();
    // The Russian locale is named outright, since the default one is English here and would write
    // the date differently.
    QCOMPARE(file[2], QLocale(QLocale::Russian).toString(modified, QLocale::ShortFormat));
    const QStringList folderRow = row(QStringLiteral("Уроки"));
    QCOMPARE(folderRow[1], QStringLiteral("Папка"));
    for (int column = 0; column < 4; ++column)
        QVERIFY(russianWords.match(model->headerData(column, Qt::Horizontal).toString()).hasMatch());
    // The program's own locale is as it was.
    QCOMPARE(QLocale().language(), QLocale::English);
    // The dialog goes before the translators do, as removing a translator tells the open windows
    // to change their language.
    dialog.reset();
    RemoveTranslators();
}

void FileDialogsTest::fileSizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << qint64(0) << "0 байт";
    // The last size still written in bytes; one more byte makes the next row's "1,0 КБ".
    QTest::newRow("below a kilobyte") << qint64(1023) << "1023 байт";
    QTest::newRow("one kilobyte") << qint64(1024) << "1,0 КБ";
    // 12345 / 1024 is 12.06, shown as 12,1: one decimal, rounded, after a comma.
    QTest::newRow("kilobytes") << qint64(12345) << "12,1 КБ";
    // 300 of 1024 kilobytes is 0.29, so 5.29 is rounded to 5,3.
    QTest::newRow("megabytes") << qint64(5 * 1024 * 1024 + 300 * 1024) << "5,3 МБ";
    // The first factor is already a qint64, so the product, 3221225472, is not worked out in int,
    // where it would overflow.
    QTest::newRow("gigabytes") << qint64(3) * 1024 * 1024 * 1024 << "3,0 ГБ";
}

void FileDialogsTest::fileSizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, shown);
    QCOMPARE(FileSizeText(bytes), shown);
}

QTEST_MAIN(FileDialogsTest)
#include "tst_filedialogs.moc"
