// Where the settings are: the system's folder is fixed, whatever the
// environment of the user who starts the program says.
#include "ScopedEnvironment.h"
#include "SystemFolders.h"

#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

namespace {

QString Text(const std::string& path) { return QString::fromUtf8(path); }

}  // namespace

// The data-driven tests run row after row in one process with different environments, so a folder
// function that remembered its first answer would fail here: userFolder expects /srv/config in one
// row and the home's .config in the next.
class SystemFoldersTest : public QObject {
    Q_OBJECT

private slots:
    // Each row runs on every platform, so the Windows variables are also tried where /etc/xdg is
    // expected, and XDG_CONFIG_DIRS where ProgramData is.
    void systemFolderIgnoresEnvironment_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("XDG_CONFIG_DIRS nowhere") << QByteArray("XDG_CONFIG_DIRS") << QByteArray("/nonexistent");
        QTest::newRow("XDG_CONFIG_DIRS empty") << QByteArray("XDG_CONFIG_DIRS") << QByteArray();
        QTest::newRow("XDG_CONFIG_DIRS a student's") << QByteArray("XDG_CONFIG_DIRS") << QByteArray("/tmp/student");
        QTest::newRow("ProgramData a student's") << QByteArray("ProgramData") << QByteArray("C:\\student");
        QTest::newRow("ALLUSERSPROFILE a student's") << QByteArray("ALLUSERSPROFILE") << QByteArray("C:\\student");
    }

    void systemFolderIgnoresEnvironment()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        const ScopedEnvironment changed(variable.constData(), value);
#ifdef Q_OS_WIN
        // Wine's and Windows' ProgramData known folder.
        QCOMPARE(QDir::fromNativeSeparators(Text(files::SystemSettingsFolder())).toLower(),
                 QStringLiteral("c:/programdata"));
#else
        QCOMPARE(Text(files::SystemSettingsFolder()), QStringLiteral("/etc/xdg"));
#endif
    }

#ifdef Q_OS_WIN
    // The user's folder is the roaming AppData known folder, not %APPDATA%.
    void userFolderIsTheKnownFolder()
    {
        // Read before APPDATA changes, because the full path depends on the account running the
        // test and only its ending can be checked against a constant.
        const QString before = Text(files::UserSettingsFolder());
        QVERIFY(before.endsWith(QStringLiteral("\\AppData\\Roaming"), Qt::CaseInsensitive));
        const ScopedEnvironment changed("APPDATA", "C:\\student");
        QCOMPARE(Text(files::UserSettingsFolder()), before);
    }
#else
    void userFolder_data()
    {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QString>("expected");  // "~" the home folder
        QTest::newRow("absolute") << QByteArray("/srv/config") << QStringLiteral("/srv/config");
        // The XDG rules accept only absolute paths, so "config" counts as unset and the result
        // falls back to /home/ученик/.config.
        QTest::newRow("relative ignored") << QByteArray("config") << QStringLiteral("~/.config");
        QTest::newRow("empty ignored") << QByteArray() << QStringLiteral("~/.config");
    }

    void userFolder()
    {
        QFETCH(QByteArray, configHome);
        QFETCH(QString, expected);
        // A fixed HOME makes the fallback predictable, and its Cyrillic letters show that a
        // non-ASCII path survives.
        const ScopedEnvironment home("HOME", "/home/ученик");
        const ScopedEnvironment changed("XDG_CONFIG_HOME", configHome);
        // A row without "~", such as /srv/config, passes through unchanged.
        expected.replace(QLatin1Char('~'), QStringLiteral("/home/ученик"));
        QCOMPARE(QString::fromLocal8Bit(files::UserSettingsFolder()), expected);
    }
#endif

    // The name depends on the account running the test, so only its presence can be checked.
    void loginNameIsTold() { QVERIFY(!files::LoginName().empty()); }
};

QTEST_GUILESS_MAIN(SystemFoldersTest)
#include "tst_systemfolders.moc"
