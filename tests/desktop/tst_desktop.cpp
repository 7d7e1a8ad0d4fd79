// Tests of the desktop integration as "cmake --install" lays it out under a
// prefix: the two programs, their menu entries, their icons and the task file
// type, read the way a desktop reads them (desktop-file-validate,
// update-mime-database, xdg-mime, Qt's MIME database) with the prefix as the
// only data folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

const QString TaskFileType = QStringLiteral("application/x-lompar-task");
const QString TaskFileIcon = QStringLiteral("application-x-lompar-task");

struct ToolRun {
    int exitCode;
    QString output;  // standard output and error together
};

// Runs a tool to its end in the test's environment.
ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return {-1, program + QStringLiteral(": ") + process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// The keys of the [Desktop Entry] group of a desktop entry file.
QMap<QString, QString> ReadDesktopEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, QString> keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(u'\n'))
            line.chop(1);
        if (line.startsWith(u'['))
            inEntry = line == QStringLiteral("[Desktop Entry]");
        else if (const qsizetype equals = line.indexOf(u'='); inEntry && equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installsTheTwoProgramsOnly();
    void desktopEntry_data();
    void desktopEntry();
    void icon_data();
    void icon();
    void taskFileType_data();
    void taskFileType();
    void taskFileTypeComment_data();
    void taskFileTypeComment();
    void playerOpensTaskFiles();
    void manualPage_data();
    void manualPage();
    void packageDocuments();

private:
    QString Installed(const QString& path) const { return prefix_.filePath(path); }

    QTemporaryDir prefix_;
    QTemporaryDir home_;
};

// Installs this build folder into the prefix and has the caches built that a
// package's triggers build on a real system, with no complaint about the
// files they read. From here on the prefix is the
// only place the MIME database, xdg-mime and the validators look, so nothing
// the machine has installed can make a test pass.
void DesktopTest::initTestCase()
{
    QVERIFY(prefix_.isValid() && home_.isValid());
    const ToolRun install = RunTool(QStringLiteral(CMAKE_COMMAND),
                                    {QStringLiteral("--install"), QStringLiteral(BUILD_FOLDER),
                                     QStringLiteral("--prefix"), prefix_.path()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));

    qputenv("XDG_DATA_DIRS", Installed(QStringLiteral("share")).toUtf8());
    qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", home_.filePath(QStringLiteral("system-config")).toUtf8());
    for (const char* desktop : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                                "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        qunsetenv(desktop);

    const ToolRun mime = RunTool(QStringLiteral("update-mime-database"),
                                 {Installed(QStringLiteral("share/mime"))});
    // It reports a faulty type definition on its output and exits 0 all the same.
    QCOMPARE(mime.output, QString());
    QCOMPARE(mime.exitCode, 0);
    const ToolRun menu = RunTool(QStringLiteral("update-desktop-database"),
                                 {Installed(QStringLiteral("share/applications"))});
    QCOMPARE(menu.output, QString());
    QCOMPARE(menu.exitCode, 0);
}

void DesktopTest::installsTheTwoProgramsOnly()
{
    const QDir bin(Installed(QStringLiteral("bin")));
    QCOMPARE(bin.entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("taskeditor"), QStringLiteral("taskplayer")}));
    for (const QFileInfo& program : bin.entryInfoList(QDir::Files))
        QVERIFY2(program.isExecutable(), qPrintable(program.filePath()));
    QCOMPARE(QDir(Installed(QStringLiteral("share/applications")))
                 .entryList({QStringLiteral("*.desktop")}),
             QStringList({QStringLiteral("taskeditor.desktop"), QStringLiteral("taskplayer.desktop")}));
}

void DesktopTest::desktopEntry_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("mimeTypes");
    QTest::newRow("player") << "taskplayer" << TaskFileType + u';';
    // Only the player names the type, so it alone is offered for a double click.
    QTest::newRow("editor") << "taskeditor" << QString();
}

void DesktopTest::desktopEntry()
{
    QFETCH(QString, program);
    QFETCH(QString, mimeTypes);
    const QString path = Installed(QStringLiteral("share/applications/%1.desktop").arg(program));

    const ToolRun validation = RunTool(QStringLiteral("desktop-file-validate"), {path});
    QCOMPARE(validation.output, QString());
    QCOMPARE(validation.exitCode, 0);

    const QMap<QString, QString> entry = ReadDesktopEntry(path);
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QVERIFY2(entry.value(QStringLiteral("Name")).startsWith(QStringLiteral("Ломпар — ")),
             qPrintable(entry.value(QStringLiteral("Name"))));
    QVERIFY(entry.value(QStringLiteral("Comment")).contains(QStringLiteral("задани")));
    QCOMPARE(entry.value(QStringLiteral("Exec")), program + QStringLiteral(" %f"));
    QVERIFY(QFileInfo(Installed(QStringLiteral("bin/") + program)).isExecutable());
    QCOMPARE(entry.value(QStringLiteral("Icon")), program);
    QCOMPARE(entry.value(QStringLiteral("Terminal")), QStringLiteral("false"));
    QVERIFY(entry.value(QStringLiteral("Categories")).split(u';').contains(QStringLiteral("Education")));
    QCOMPARE(entry.value(QStringLiteral("MimeType")), mimeTypes);
}

void DesktopTest::icon_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("name");
    QTest::newRow("player") << "apps" << "taskplayer";
    QTest::newRow("editor") << "apps" << "taskeditor";
    QTest::newRow("task file") << "mimetypes" << TaskFileIcon;
}

void DesktopTest::icon()
{
    QFETCH(QString, context);
    QFETCH(QString, name);
    const QString theme = Installed(QStringLiteral("share/icons/hicolor/"));
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = theme + QStringLiteral("%1x%1/%2/%3.png").arg(size).arg(context, name);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY2(image.hasAlphaChannel(), qPrintable(path));
    }
    QFile scalable(theme + QStringLiteral("scalable/%1/%2.svg").arg(context, name));
    QVERIFY2(scalable.open(QIODevice::ReadOnly), qPrintable(scalable.fileName()));
    QVERIFY(scalable.readAll().contains("<svg xmlns=\"http://www.w3.org/2000/svg\""));
}

void DesktopTest::taskFileType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taskFile");
    QTest::newRow("task file") << "Задание.zdn" << true;
    QTest::newRow("upper-case extension") << "ЗАЧЁТ.ZDN" << true;
    QTest::newRow("other extension") << "Задание.txt" << false;
}

// A file as the editor writes it (grade lines first, CR LF line ends) is
// known by its name alone.
void DesktopTest::taskFileType()
{
    QFETCH(QString, name);
    QFETCH(bool, taskFile);
    const QString path = home_.filePath(name);
    WriteFile(path, "090 - 5\r\n070 - 4\r\n050 - 3\r\n030 - 2\r\n000 - 1\r\n");

    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QCOMPARE(type.name() == TaskFileType, taskFile);
    if (taskFile)
        QCOMPARE(type.iconName(), TaskFileIcon);
}

void DesktopTest::taskFileTypeComment_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("comment");
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia)
                             << "Файл задания Ломпара";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                             << "Lompar task file";
}

void DesktopTest::taskFileTypeComment()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, comment);
    const QLocale before;
    QLocale::setDefault(locale);
    const QString shown = QMimeDatabase().mimeTypeForName(TaskFileType).comment();
    QLocale::setDefault(before);
    QCOMPARE(shown, comment);
}

void DesktopTest::playerOpensTaskFiles()
{
    const ToolRun query = RunTool(QStringLiteral("xdg-mime"),
                                  {QStringLiteral("query"), QStringLiteral("default"), TaskFileType});
    QCOMPARE(query.output, QStringLiteral("taskplayer.desktop\n"));
    QCOMPARE(query.exitCode, 0);
}

void DesktopTest::manualPage_data()
{
    QTest::addColumn<QString>("page");
    // The lines the page must hold: its title, the synopsis with the
    // optional file, and the headings of the files and the exit status.
    QTest::addColumn<QStringList>("lines");
    const QStringList english{QStringLiteral(".SH SYNOPSIS"), QStringLiteral(".RI [ file ]"),
                              QStringLiteral(".SH FILES"), QStringLiteral(".SH \"EXIT STATUS\"")};
    const QStringList russian{QStringLiteral(".SH ОБЗОР"), QStringLiteral(".RI [ файл ]"),
                              QStringLiteral(".SH ФАЙЛЫ"), QStringLiteral(".SH \"КОД ЗАВЕРШЕНИЯ\"")};
    for (const QString& program : {QStringLiteral("taskplayer"), QStringLiteral("taskeditor")}) {
        const QString title = QStringLiteral(".TH ") + program.toUpper() + QStringLiteral(" 1 ");
        QTest::addRow("%s, English", qPrintable(program))
            << QStringLiteral("share/man/man1/%1.1.gz").arg(program) << (QStringList{title} + english);
        QTest::addRow("%s, Russian", qPrintable(program))
            << QStringLiteral("share/man/ru/man1/%1.1.gz").arg(program) << (QStringList{title} + russian);
    }
}

void DesktopTest::manualPage()
{
    QFETCH(QString, page);
    QFETCH(QStringList, lines);
    const ToolRun text = RunTool(QStringLiteral("gzip"), {QStringLiteral("-dc"), Installed(page)});
    QCOMPARE(text.exitCode, 0);
    const QStringList shown = text.output.split(u'\n');
    for (const QString& line : lines)
        QVERIFY2(std::any_of(shown.begin(), shown.end(),
                             [&](const QString& at) { return at.startsWith(line); }),
                 qPrintable(line));
    // The taskplayer page names the settings files.
    if (page.contains(QStringLiteral("taskplayer")))
        QVERIFY(text.output.contains(QStringLiteral("/etc/xdg/lompar/taskplayer.conf")));
}

// The licence in Debian's machine-readable form, and the changelog.
void DesktopTest::packageDocuments()
{
    QFile copyright(Installed(QStringLiteral("share/doc/lompar/copyright")));
    QVERIFY(copyright.open(QIODevice::ReadOnly));
    const QByteArray text = copyright.readAll();
    QVERIFY(text.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QVERIFY(text.contains("\nCopyright: 2026 the project's authors\nLicense: Expat\n"));
    const ToolRun changelog = RunTool(
        QStringLiteral("gzip"), {QStringLiteral("-dc"), Installed(QStringLiteral("share/doc/lompar/changelog.gz"))});
    QCOMPARE(changelog.exitCode, 0);
    QVERIFY2(changelog.output.startsWith(QStringLiteral("lompar (1.0.0) ")), qPrintable(changelog.output));
}

QTEST_GUILESS_MAIN(DesktopTest)
#include "tst_desktop.moc"
