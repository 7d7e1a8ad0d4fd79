// What the journal's test programs share: a classroom computer of its own
// for every test, with its settings folders and the journal folder, the
// fixed moment and random parts a record is named by, and the bytes a
// record is expected to hold.
#pragma once

#include "PlayerHarness.h"
#include "FilesUnder.h"

#include "Journal.h"
#include "ResultRecord.h"
#include "Unit7.h"

#include <QCryptographicHash>
#include <QDirIterator>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace journaltest {

using namespace playertest;


inline const QDateTime FixedMoment(QDate(2026, 3, 5), QTime(9, 7, 1));

// The random part the tests give a record's `attempt`-th try.
inline std::string TestNamePart(int attempt) { return QStringLiteral("%1").arg(attempt, 16, 10, QLatin1Char('0')).toStdString(); }

// The record file name the player gives the fixed moment, on this computer,
// at the `attempt`-th try in the test.
inline QString RecordName(int attempt = 1)
{
    return QString::fromStdString(journal::ResultFileName(
        "2026-03-05_09-07-01", TestNamePart(attempt), player::LoginName().toStdString(),
        player::HostName().toStdString()));
}
// The header of a record of `answers` answers.
inline QByteArray RecordHeader(int answers)
{
    QByteArray header = "\xEF\xBB\xBF"
                        "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;"
                        "Верно;Процент;Оценка;Вопросы;Время, с";
    for (int k = 1; k <= answers; ++k)
        header += QStringLiteral(";Ответ %1;Итог %1").arg(k).toUtf8();
    return header + ";Работа;SHA-256 файла задания\r\n";
}

// The SHA-256 of the task file `p` loaded, worked out here from the file's
// bytes on disk, in lowercase hexadecimal digits: the record's last field.
inline QByteArray TaskSha(const Player& p)
{
    QFile file(p.program->TaskRun.TaskFile());
    if (!file.open(QIODevice::ReadOnly))
        return "<no task file>";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// "05.03.2026;09:07:01;<name>;<host>;<login>;" as the record's first fields.
inline QByteArray RecordStart(const QString& name)
{
    return "05.03.2026;09:07:01;" + name.toUtf8() + ";" + player::HostName().toUtf8() + ";"
        + player::LoginName().toUtf8() + ";";
}

// The "Время, с" of a record file, as written. The time a run takes is the
// clock's, so a test takes it from the record; the record reads only when it
// holds whole seconds in digits.
inline QByteArray RunSeconds(const QByteArray& record)
{
    const auto read = journal::ParseResultRecord(record.toStdString());
    return read && read->seconds ? QByteArray::number(*read->seconds) : QByteArray("<no seconds>");
}

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
}

// Every journal test program derives from this: its init() and cleanup()
// give each test a fresh classroom computer.
class JournalTestCase : public QObject {
    Q_OBJECT

protected:
    // A classroom computer of its own for every test: the system's and the
    // user's settings folders and the user's data folder.
    std::unique_ptr<QTemporaryDir> home_;
#ifdef _WIN32
    const bool root_ = false;  // a user account never writes into a read-only folder
#else
    const bool root_ = ::geteuid() == 0;
#endif
    int tries_ = 0;  // random parts given so far
    QString SystemConfig() const { return home_->filePath(QStringLiteral("etc-xdg")); }
    QString UserConfig() const { return home_->filePath(QStringLiteral("config")); }
    QString Data() const { return home_->filePath(QStringLiteral("data")); }
    QString Fallback() const { return Data() + QStringLiteral("/lompar/journal"); }
    QString Shared() const { return home_->filePath(QStringLiteral("shared")); }

    static void SetFolder(const QString& configFolder, const QString& journal)
    {
        QVERIFY(QDir().mkpath(configFolder + QStringLiteral("/lompar")));
        QFile file(configFolder + QStringLiteral("/lompar/taskplayer.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[journal]\nfolder=" + journal.toUtf8() + "\n");
    }

    void JournalInto(const QString& folder)
    {
        QVERIFY(QDir().mkpath(folder));
        PLAYER_STEP(SetFolder(SystemConfig(), folder));
    }

    // Opens a task file and answers the name window with `name` and Enter.
    static void StartWithName(Player& p, const QStringList& body, const QString& name,
                              QWidget* run, const taskfile::TaskOptions& options = {})
    {
        p.program->Form7->Clock = [] { return FixedMoment; };
        const QString path = p.Path(QStringLiteral("task.zdn"));
        WriteTaskFile(path, body, DefaultGrades(), options);
        p.f1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.f1()));
        p.Open(path);
        QTRY_VERIFY(p.program->Form7->isVisible());
        QCOMPARE(p.VisibleWindows(), QString());
        QVERIFY(QTest::qWaitForWindowActive(p.program->Form7.get()));
        QVERIFY(p.program->Form7->Edit1->hasFocus());
        TypeText(p.program->Form7->Edit1, name);
        QTest::keyClick(p.program->Form7->Edit1, Qt::Key_Return);
        QVERIFY(!p.program->Form7->isVisible());
        QVERIFY(run->isVisible());
    }

    // A three-question test: а (right), nothing (wrong), г (wrong).
    static void RunTest(Player& p, const QString& name)
    {
        PLAYER_STEP(StartWithName(p, TestBody(NoPassword(), NumberedTestQuestions(3)), name, &p.f2()));
        PLAYER_STEP(p.ChooseAnswer(0));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        PLAYER_STEP(p.ChooseAnswer(3));
        QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
        QTRY_VERIFY(p.f5().isVisible());
    }


private slots:
    void init()
    {
        tries_ = 0;
        player::SetRecordNamePartHook([this] { return TestNamePart(++tries_); });
        home_ = std::make_unique<QTemporaryDir>();
        player::SetSystemSettingsFolder(SystemConfig());
        qputenv("XDG_CONFIG_HOME", UserConfig().toUtf8());
        qputenv("XDG_DATA_HOME", Data().toUtf8());
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void cleanup()
    {
        player::SetRecordNamePartHook({});
        home_.reset();
    }
};

}  // namespace journaltest
