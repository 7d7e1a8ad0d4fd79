// Tests of re-opening a task file: "Файл" / "Открыть" and the password
// window (TForm8), with files the editor itself wrote and files put
// together byte by byte.
#include "ReopenFixture.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

using namespace reopentest;

namespace {

const QString Backspace = QStringLiteral("<BS>");
const QString Enter = QStringLiteral("<CR>");

}  // namespace

class EditorReopenTest : public QObject, public ReopenFixture {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test function and every data row, so Start and
    // Stop also frame each row of typingThePassword.
    void init();
    void cleanup();

    void openWithoutPassword();
    void openWithPassword();
    void typingThePassword_data();
    void typingThePassword();
    void okAdmits();
    void matchTimerRunsOnlyWhileAMatchMayWait();
    void closingThePasswordWindowEndsTheProgram();
    void cancelAndFailedOpen();
    void hugeFileWithoutLinesIsNoTaskFile();
    void passwordWindowHidesSecrets();

private:
    // Returns the full path of the written file. A failed write ends the run through qFatal, so
    // callers pass the result on unchecked.
    QString WriteBytes(const QString& name, const QByteArray& bytes) const;
};

void EditorReopenTest::init() { Start(); }

void EditorReopenTest::cleanup() { Stop(); }

QString EditorReopenTest::WriteBytes(const QString& name, const QByteArray& bytes) const
{
    const QString path = Path(name);
    // The qualifier is needed: inside the class the bare name would find this member instead of
    // the helper.
    if (!playertest::WriteBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void EditorReopenTest::openWithoutPassword()
{
    const QString path = WriteTask(QStringLiteral("free.zdn"),
                                   playertest::CheckBody(NoPassword(), {{"Вопрос", "Ответ"}}));
    Open(path);
    // The string names the visible windows by number, so "6" alone also proves that neither window
    // 1 nor password window 8 is showing.
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    QCOMPARE(editor_->requests.size(), 1);
    QCOMPARE(editor_->requests[0].kind, platform::FileDialogRequest::Kind::Open);
    // The component's "description|mask" form becomes "description (mask)" for the dialog. The
    // description already ends in "(.zdn)", hence the two pairs of parentheses.
    QCOMPARE(editor_->requests[0].filter, QStringLiteral("Файлы Ломпара (.zdn) (*.zdn)"));
    QCOMPARE(editor_->f1().OpenDialog1.Filter, QStringLiteral("Файлы Ломпара (.zdn)|*.zdn"));
    QCOMPARE(editor_->f6().Label1.Caption, path);
    QCOMPARE(editor_->f8().Label2.Caption, QString());
    QCOMPARE(editor_->f6().Row(6), QString());
    // Focus arrives through the event loop after the window is shown, so this has to be waited
    // for.
    QTRY_VERIFY(editor_->f6().Memo1->hasFocus());
    QVERIFY(editor_->errors.isEmpty());
}

void EditorReopenTest::openWithPassword()
{
    const QString path = WriteTask(QStringLiteral("locked.zdn"),
                                   playertest::CheckBody(QStringLiteral("Тайна"), {{"Вопрос", "Ответ"}}));
    Open(path);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("8"));
    QCOMPARE(editor_->f8().windowTitle(), QStringLiteral("Введите пароль"));
    QCOMPARE(editor_->f8().Label1.Caption, path);
    // Label2 holds the expected password as plain text, which is why passwordWindowHidesSecrets
    // checks what the form exposes.
    QCOMPARE(editor_->f8().Label2.Caption, QStringLiteral("Тайна"));
    QVERIFY(!editor_->f8().Button1->isVisible());
    QCOMPARE(editor_->f8().Edit1->text(), QString());
    TypeText(editor_->f8().Edit1, QStringLiteral("Тайна"));
    // Nothing clicks the button here: the last matching character starts the timer, and its tick
    // opens window 6. That needs the event loop, hence the retrying comparison.
    QTRY_COMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    QCOMPARE(editor_->f6().Label1.Caption, path);
    QCOMPARE(editor_->f6().Row(6), QStringLiteral("Тайна"));
    QVERIFY(!editor_->program->Ended());
}

void EditorReopenTest::typingThePassword_data()
{
    QTest::addColumn<QByteArray>("passwordLine");  // line 17 as stored
    QTest::addColumn<QStringList>("keys");
    // Needs one digit per entry in keys, because typingThePassword indexes it by key number. A 1
    // may stand only at the last key: an earlier match could let the timer switch windows in the
    // middle of a row.
    QTest::addColumn<QString>("okShown");  // after each key: 1 shown, 0 hidden
    QTest::addColumn<bool>("admitted");

    const QByteArray abc = Scrambled(QStringLiteral("Пар"));
    QTest::newRow("right password") << abc << QStringList{"П", "а", "р"} << "001" << true;
    QTest::newRow("wrong case") << abc << QStringList{"п", "а", "р"} << "000" << false;
    // The typed text is compared as a whole: "ыПар" ends in the password but does not equal it.
    QTest::newRow("one character too many")
        << abc << QStringList{"ы", "П", "а", "р"} << "0000" << false;
    QTest::newRow("Backspace starts over")
        << abc << QStringList{"ы", "П", "а", "р", Backspace, "П", "а", "р"} << "00000001" << true;
    // Backspace drops both characters, leaving just "р". Removing one would give "Пр", which does
    // not match either, so it is the star count, 1 and not 2, that tells the two behaviours apart.
    QTest::newRow("Backspace empties everything")
        << abc << QStringList{"П", "а", Backspace, "р"} << "0000" << false;
    QTest::newRow("Enter is a character")
        << abc << QStringList{"П", Enter, "а", "р"} << "0000" << false;
    QTest::newRow("password holding Enter")
        << Scrambled(QStringLiteral("a\rb")) << QStringList{"a", Enter, "b"} << "001" << true;
    // "Ω" is not in code page 1251, so it adds no star and no character; the fourth key completes
    // "Пар".
    QTest::newRow("refused character counts for nothing")
        << abc << QStringList{"П", "Ω", "а", "р"} << "0001" << true;
    // A leading space is stored as byte 31: the player's body read would
    // lose it, the fixed read keeps it.
    QTest::newRow("leading space kept")
        << Scrambled(QStringLiteral(" ю")) << QStringList{" ", "ю"} << "01" << true;
    QTest::newRow("leading space needed")
        << Scrambled(QStringLiteral(" ю")) << QStringList{"ю"} << "0" << false;
    // An empty password line is not the same as NoPassword(): the password window still opens, and
    // "x" differs from the empty password.
    QTest::newRow("empty password line, a key")
        << QByteArray() << QStringList{"x"} << "0" << false;
    // Backspace brings the typed text back to empty, which now equals the password. The comparison
    // follows a key, so the window does not admit by itself on opening.
    QTest::newRow("empty password line, a key and Backspace")
        << QByteArray() << QStringList{"x", Backspace} << "01" << true;
}

void EditorReopenTest::typingThePassword()
{
    QFETCH(QByteArray, passwordLine);
    QFETCH(QStringList, keys);
    QFETCH(QString, okShown);
    QFETCH(bool, admitted);

    // The body is joined by hand so that passwordLine reaches the file unchanged, even when empty,
    // between the marker and the first question.
    const QByteArray bytes = playertest::TaskFileBytes(Grades(), playertest::PlainFiller(), {})
        + Scrambled(playertest::CheckMarker()) + "\r\n" + passwordLine + "\r\n"
        + Scrambled(QStringLiteral("Вопрос")) + "\r\n";
    Open(WriteBytes(QStringLiteral("typed.zdn"), bytes));
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("8"));
    editor::TForm8& form = editor_->f8();
    QVERIFY(!form.Timer1.isActive());

    // Expected number of accepted characters since the last Backspace; both the masked box and the
    // text in Label3 must have this length.
    int stars = 0;
    for (int i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        if (key == Backspace) {
            QTest::keyClick(form.Edit1, Qt::Key_Backspace);
            stars = 0;
        } else if (key == Enter) {
            QTest::keyClick(form.Edit1, Qt::Key_Return);
            ++stars;
        } else {
            TypeText(form.Edit1, key);
            stars += platform::IsCp1251(key) ? 1 : 0;
        }
        const QByteArray where = QByteArray("after key ") + QByteArray::number(i + 1);
        // Checked without retrying: the key itself must update button, stars and label, not the
        // later timer tick.
        QVERIFY2(form.Button1->isVisible() == (okShown[i] == QLatin1Char('1')), where);
        QVERIFY2(form.Edit1->text() == QString(stars, QLatin1Char('*')), where);
        QVERIFY2(form.Label3.Caption.size() == stars, where);
    }
    if (admitted) {
        QTRY_COMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
        QVERIFY(!form.Timer1.isActive());
    } else {
        QTRY_VERIFY(!form.Timer1.isActive());  // its one tick found no match
        // Means something only once the timer has stopped; before the tick, window 8 would be
        // showing even for a right password.
        QCOMPARE(editor_->VisibleWindows(), QStringLiteral("8"));
    }
    QVERIFY(editor_->errors.isEmpty());
}

void EditorReopenTest::okAdmits()
{
    Open(WriteTask(QStringLiteral("ok.zdn"), playertest::TestBody(QStringLiteral("Ок?"), {})));
    editor::TForm8& form = editor_->f8();
    TypeText(form.Edit1, QStringLiteral("Ок?"));
    QVERIFY(form.Button1->isVisible());
    QCOMPARE(form.Button1->text(), QStringLiteral("Ок"));
    // A click before the tick (the timer is held back here) admits by itself.
    form.Timer1.stop();
    Editor::Click(form.Button1);
    // A plain comparison suffices, as the click admits at once and the stopped timer cannot have
    // done it.
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    QCOMPARE(editor_->f6().Row(6), QStringLiteral("Ок?"));
}

void EditorReopenTest::matchTimerRunsOnlyWhileAMatchMayWait()
{
    Open(WriteTask(QStringLiteral("t.zdn"), playertest::TestBody(QStringLiteral("ab"), {})));
    editor::TForm8& form = editor_->f8();
    QCOMPARE(form.Timer1.interval(), 10);
    QVERIFY(!form.Timer1.isActive());
    TypeText(form.Edit1, QStringLiteral("a"));
    // Even a key that gives no match starts the timer; one tick then finds "a" unequal to "ab" and
    // stops it. The next key has to start it again.
    QVERIFY(form.Timer1.isActive());
    QTRY_VERIFY(!form.Timer1.isActive());
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("8"));
    TypeText(form.Edit1, QStringLiteral("b"));
    QTRY_COMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    QVERIFY(!form.Timer1.isActive());
}

void EditorReopenTest::closingThePasswordWindowEndsTheProgram()
{
    Open(WriteTask(QStringLiteral("c.zdn"), playertest::TestBody(QStringLiteral("ab"), {})));
    // Typing first leaves the timer running, so the last check shows that closing the window stops
    // it.
    TypeText(editor_->f8().Edit1, QStringLiteral("a"));
    editor_->f8().close();
    QVERIFY(editor_->program->Ended());
    QCOMPARE(editor_->VisibleWindows(), QString());
    QVERIFY(!editor_->f8().Timer1.isActive());
}

void EditorReopenTest::cancelAndFailedOpen()
{
    // Nothing chosen yet: a cancel does nothing.
    Open(std::nullopt);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("1"));
    QVERIFY(editor_->errors.isEmpty());

    const QString missing = Path(QStringLiteral("missing.zdn"));
    Open(missing);
    QCOMPARE(editor_->errors, QStringList{QStringLiteral("File not found")});
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("1"));

    // The dialog keeps the name: a cancel reads that file again.
    Open(std::nullopt);
    QCOMPARE(editor_->requests.last().fileName, missing);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(editor_->errors, (QStringList{"File not found", "File not found"}));
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("1"));

    // A directory under the same name exists but cannot be opened as a file, which gives a
    // different error from a missing one.
    QVERIFY(QDir(files_->path()).mkdir(QStringLiteral("missing.zdn")));
    Open(std::nullopt);
    QCOMPARE(editor_->errors.last(), QStringLiteral("File access denied"));
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("1"));

    // The file appears: the same cancel now opens it.
    QVERIFY(QDir(files_->path()).rmdir(QStringLiteral("missing.zdn")));
    playertest::WriteTaskFile(missing, playertest::TestBody(NoPassword(), {}));
    Open(std::nullopt);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    QCOMPARE(editor_->f6().Label1.Caption, missing);
    // Two errors for the missing file and one for the directory; the successful open adds none.
    QCOMPARE(editor_->errors.size(), 3);
}

// A 4 GB file without a line end: refused at once, not read whole.
void EditorReopenTest::hugeFileWithoutLinesIsNoTaskFile()
{
    const QString huge = Path(QStringLiteral("огромный.zdn"));
    {
        QFile file(huge);
        // Resizing sets the length without writing data. The cast comes first because 4 * 1024 *
        // 1024 * 1024 is 4294967296, too large for a 32-bit int.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(4) * 1024 * 1024 * 1024));
    }
    Open(huge);
    QCOMPARE(editor_->errors, QStringList{QStringLiteral("Это не файл задания: строка 1 длиннее 1 МБ.")});
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("1"));
}

void EditorReopenTest::passwordWindowHidesSecrets()
{
    const QString password = QStringLiteral("Секрет");
    Open(WriteTask(QStringLiteral("s.zdn"), playertest::TestBody(password, {})));
    editor::TForm8& form = editor_->f8();
    TypeText(form.Edit1, QStringLiteral("Секр"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("****"));
    const QStringList texts = AccessibleTexts(&form);
    // Proves that texts were really collected; with an empty list the loop below would pass
    // without checking anything.
    QVERIFY(texts.contains(QStringLiteral("Введите пароль")));
    // "Сек" begins both the full password in Label2 and the typed part in Label3, so one search
    // covers both.
    for (const QString& text : texts)
        QVERIFY2(!text.contains(QStringLiteral("Сек")), qPrintable(text));

    // Text pasted into the box never shows there.
    QGuiApplication::clipboard()->setText(QStringLiteral("Секрет"));
    // Makes sure the clipboard works here, since pasting nothing would also leave four stars.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Секрет"));
    form.Edit1->paste();
    QCOMPARE(form.Edit1->text(), QStringLiteral("****"));
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("8"));
    // The paste must not reach the typed text either, or Label3 would have grown beyond the four
    // typed characters.
    QCOMPARE(form.Label3.Caption, QStringLiteral("Секр"));
}

QTEST_MAIN(EditorReopenTest)
#include "tst_editorreopen.moc"
