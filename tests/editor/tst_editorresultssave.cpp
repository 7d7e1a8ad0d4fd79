// "Сохранить таблицу…" of the results window: the table shown saved as a
// CSV, asked about before it replaces a file, its failure in the error box,
// and a saved table never read as a record.
#include "LinuxOnly.h"
#include "FileNames.h"
#include "ResultsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>

using namespace resultstest;
using playertest::Press;

namespace {

// A saved table of records of questions 1 to 3; its percentages have the
// comma, whichever sign the player wrote.
const QByteArray Header3 = "\xEF\xBB\xBF"
                           "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;"
                           "Верно;Процент;Оценка;Вопросы;Время, с;"
                           "Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3;Работа;SHA-256 файла задания;Проверка\r\n";
// Three questions asked and two right give 66,6666666666667 at full precision. The six fields
// before "завершена" are answer and result pairs for questions 1 to 3, and the two fields after
// it, the task file's hash and the check, stay empty.
const QByteArray IvanLine = "05.03.2026;09:07:01;Сидоров Иван;pc3;ivan;физика.zdn;Тест;3;2;66,6666666666667;3;"
                            "1 2 3;250;б;+;в;+;г;-;завершена;;\r\n";
// Two questions asked, so the pair for question 3 is empty in both fields. Question 2 has an empty
// answer but still the result "-", which is how an unanswered question differs from one not asked.
const QByteArray MariaLine = "05.03.2026;09:07:01;Иванова Мария;pc1;maria;физика.zdn;Тест;2;1;50;3;"
                             "1 2;95;а;+;;-;;;завершена;;\r\n";

}  // namespace

// QObject has to be the first base, since moc takes the meta-object from it; the fixture supplies
// the editor, the journal folder and the records.
class EditorResultsSaveTest : public QObject, public ResultsFixture {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test and every data row, so no editor or folder
    // carries over.
    void init() { Start(); }
    void cleanup() { Stop(); }

    // Picks one task file in the list, saves through the dialog and compares the whole file byte
    // for byte, so the byte order mark, CR LF line ends and row order are all held fixed.
    void savesRowsShown()
    {
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        OpenResults();
        r.ComboBox1->setFocus();
        // One step down the list leaves the two rows of физика.zdn; the record of химия.zdn must
        // not get into the file.
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        // The answer has no extension, while the file is looked for as "итог.csv": saving has to
        // add it.
        e.dialogAnswer = e.Path(QStringLiteral("итог"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        // Opening the results asks for one file dialog and each save for one more, so the save is
        // requests[1].
        QCOMPARE(e.requests.size(), 2);
        QVERIFY(e.requests[1].kind == platform::FileDialogRequest::Kind::Save);
        QCOMPARE(FileBytes(e.Path(QStringLiteral("итог.csv"))), Header3 + IvanLine + MariaLine);
        QVERIFY(e.errors.isEmpty());
        QVERIFY(r.isVisible());
    }

    // A table saved over a file asks first; "Нет" goes back to the dialog,
    // and its cancel writes nothing.
    void saveAsksBeforeReplacing_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("Да") << true;
        QTest::newRow("Нет") << false;
    }

    // With "Да" the old bytes are replaced after one dialog. With "Нет" the dialog comes a second
    // time, is cancelled, and the old bytes stay.
    void saveAsksBeforeReplacing()
    {
        QFETCH(bool, replace);
        Editor& e = *editor_;
        OpenResults();
        const QString table = e.Path(QStringLiteral("итог.csv"));
        QVERIFY(playertest::WriteBytes(table, "прежняя таблица"));
        int asked = 0;
        // Set only after OpenResults, which asks through a dialog itself and would use up the
        // first answer. The first call names the file and any later one returns nullopt, a cancel;
        // without that, "Нет" would go round again with the same name.
        platform::SetFileDialogHook([&](const platform::FileDialogRequest&) {
            return ++asked == 1 ? std::optional<QString>(e.Path(QStringLiteral("итог"))) : std::nullopt;
        });
        e.questionAnswer = replace;
        QTest::mouseClick(Results().Button1, Qt::LeftButton);
        // The question names "итог.csv" though the dialog answered "итог", so the check for an
        // existing file has to follow the adding of the extension.
        QCOMPARE(e.questions, QStringList{QStringLiteral("Результаты: Файл «итог.csv» уже существует. "
                                                         "Заменить его?")});
        QCOMPARE(asked, replace ? 1 : 2);
        QCOMPARE(FileBytes(table).startsWith("прежняя"), !replace);
        QVERIFY(e.errors.isEmpty());
    }

    // The folder "missing" is not there, so the write fails; one error must be shown and the
    // window must stay open.
    void saveFailureShowsErrorBox()
    {
        Editor& e = *editor_;
        OpenResults();
        e.dialogAnswer = e.Path(QStringLiteral("missing/table.csv"));
        QTest::mouseClick(Results().Button1, Qt::LeftButton);
        QCOMPARE(e.errors, QStringList{QStringLiteral("File not found")});
        QVERIFY(Results().isVisible());
    }

    // A saved table is no record: the save dialog opens in the documents
    // folder, and a table saved into the journal folder all the same is
    // neither read nor counted when the folder is read again.
    void savedTableIsNoRecord_data()
    {
        QTest::addColumn<bool>("documentsExist");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder: home") << false;
    }

    void savedTableIsNoRecord()
    {
        QFETCH(bool, documentsExist);
        // The test steers the documents folder through the XDG user directories file, which other
        // platforms do not use.
        LINUX_ONLY("the documents folder from XDG_CONFIG_HOME/user-dirs.dirs");
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        const QString config = e.Path(QStringLiteral("config"));
        const QString documents = e.Path(QStringLiteral("Документы"));
        QVERIFY(QDir().mkpath(config));
        // The settings file names the folder in both cases, but the folder exists in only one; in
        // the other the dialog must fall back to the home folder.
        if (documentsExist)
            QVERIFY(QDir().mkpath(documents));
        QVERIFY(playertest::WriteBytes(config + QStringLiteral("/user-dirs.dirs"),
                                       "XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n"));
        // qgetenv gives an empty array both for an unset variable and for an empty one, so the
        // flag is needed to restore the right state.
        const bool hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", platform::EncodeFileName(config));
        // A failed QCOMPARE or QVERIFY returns from the function at once; the guard restores the
        // variable on that way out too, so later tests do not inherit the temporary folder.
        const auto restore = qScopeGuard([&] {
            if (hadConfigHome)
                qputenv("XDG_CONFIG_HOME", configHome);
            else
                qunsetenv("XDG_CONFIG_HOME");
        });
        OpenResults();
        // Press takes no widget, so the keys need an active window with the focus in the list.
        QVERIFY(QTest::qWaitForWindowActive(&r));
        r.ComboBox1->setFocus();
        Press(Qt::Key_Down);
        Press(Qt::Key_Down);  // химия.zdn: one row
        QCOMPARE(Column(2), QStringList{"Петров Пётр"});
        e.dialogAnswer = folder_ + QStringLiteral("/итог");
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        QCOMPARE(e.requests.size(), 2);
        const QFileInfo proposed(e.requests[1].fileName);
        QCOMPARE(proposed.absolutePath(), documentsExist ? documents : QDir::homePath());
        QCOMPARE(proposed.fileName(), QStringLiteral("Результаты.csv"));
        // One empty check result for the one record in the table.
        const std::vector<std::string> checks{""};
        QCOMPARE(FileBytes(folder_ + QStringLiteral("/итог.csv")),
                 Utf8(journal::ResultTableBytes({Petr}, &checks)));
        // F5 reads the folder again with the saved table now in it. The chosen file, its one row
        // and the average of 100 must all stay; a table read as a record would change the count.
        Press(Qt::Key_F5);
        QCOMPARE(r.ComboBox1->currentText(), QStringLiteral("химия.zdn"));
        QCOMPARE(Column(2), QStringList{"Петров Пётр"});
        QCOMPARE(r.Label2->text(), QStringLiteral("Записей: 1, средний процент: 100"));
    }

    // "Сохранить таблицу…" saves the table shown.
    void savesTableShown()
    {
        // Both records have to be in the folder before OpenResults reads it.
        WriteFile(AnnaFile, Utf8(journal::ResultRecordBytes(Anna)));
        WriteFile(OlgaFile, OlgaBytes);
        Editor& e = *editor_;
        editor::TForm10& r = Results();
        OpenResults();
        r.ComboBox1->setFocus();
        QTest::keyClick(r.ComboBox1, Qt::Key_Down);
        // The check box switches the window from records to the table by question, and saving
        // follows the switch in both contents and proposed name.
        QTest::mouseClick(r.CheckBox1, Qt::LeftButton);
        QVERIFY(r.CheckBox1->isChecked());
        e.dialogAnswer = e.Path(QStringLiteral("вопросы"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        QCOMPARE(e.requests.size(), 2);
        QVERIFY(e.requests[1].kind == platform::FileDialogRequest::Kind::Save);
        QCOMPARE(QFileInfo(e.requests[1].fileName).fileName(), QStringLiteral("Результаты по вопросам.csv"));
        // The four records add up by question: question 2 was asked four times and right once, 25;
        // question 3 was right once in three, 33,33; question 1 four in four, 100. The lowest
        // percentage comes first.
        QCOMPARE(FileBytes(e.Path(QStringLiteral("вопросы.csv"))),
                 QByteArray("\xEF\xBB\xBF"
                            "Вопрос;Задан;Верно;Процент\r\n"
                            "2;4;1;25\r\n"
                            "3;3;1;33,33\r\n"
                            "1;4;4;100\r\n"));
        // The records once the box is cleared; the one from before the time
        // was kept gets the order it asked and no time.
        QTest::mouseClick(r.CheckBox1, Qt::LeftButton);
        QVERIFY(!r.CheckBox1->isChecked());
        e.dialogAnswer = e.Path(QStringLiteral("записи"));
        QTest::mouseClick(r.Button1, Qt::LeftButton);
        QCOMPARE(e.requests.size(), 3);
        QCOMPARE(QFileInfo(e.requests[2].fileName).fileName(), QStringLiteral("Результаты.csv"));
        // The last record was asked in the order "3 1 2", yet its answer columns go by question
        // number: question 1 right, 2 unanswered, 3 right.
        QCOMPARE(FileBytes(e.Path(QStringLiteral("записи.csv"))),
                 Header3 + IvanLine + MariaLine
                     + "05.03.2026;09:20:00;Орлова Ольга;pc4;olga;физика.zdn;Тест;3;1;33,3333333333333;2;"
                       "1 2 3;;а;+;б;-;в;-;завершена;;\r\n"
                     + "05.03.2026;09:30:00;Алексеева Анна;pc5;anna;физика.zdn;Тест;3;2;66,6666666666667;3;"
                       "3 1 2;61;а;+;;-;в;+;завершена;;\r\n");
        QVERIFY(e.errors.isEmpty());
    }
};

// QTEST_MAIN creates the QApplication the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(EditorResultsSaveTest)
#include "tst_editorresultssave.moc"
