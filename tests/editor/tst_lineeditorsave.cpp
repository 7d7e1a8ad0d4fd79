// Tests of what the line editor's "Сохранить изменения" checks before it
// writes: a head the player cannot read (a grade row it cannot grade with,
// a kind row of neither kind) is refused with the row named and the file
// left as it was; a password row that gives the file another password is
// asked about first.
#include "EditorHarness.h"

#include <QClipboard>

using namespace editortest;

namespace {

const QList<playertest::CheckQuestion> Questions{{QStringLiteral("В1"), QStringLiteral("О1")},
                                                 {QStringLiteral("В2"), QStringLiteral("О2")}};

const QString Layout = QStringLiteral(" Строка оценки — порог в процентах тремя знаками, « - » и оценка, например ");

// Replaces the text of `row` with `text` by keys; a text holding the
// picture of a control byte ("␚") is pasted, as that byte can only come.
void ReplaceRow(editor::TRowView* memo, int row, const QString& text)
{
    GoToRow(memo, row);
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    if (memo->HasSelection())
        QTest::keyClick(memo, Qt::Key_Delete);
    if (text.contains(QChar(0x241A))) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    } else {
        TypeText(memo, text);
    }
}

}  // namespace

class LineEditorSaveTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void brokenHeadIsRefused_data();
    void brokenHeadIsRefused();
    void passwordChangeAsksFirst_data();
    void passwordChangeAsksFirst();

private:
    // Writes a knowledge check with `password` (empty: none) and opens it in
    // the line editor, through the password window when it has one.
    QString Open(const QString& password);

    std::unique_ptr<Editor> editor_;
};

void LineEditorSaveTest::init() { editor_ = std::make_unique<Editor>(); }

void LineEditorSaveTest::cleanup() { editor_.reset(); }

QString LineEditorSaveTest::Open(const QString& password)
{
    const QString path = editor_->Path(QStringLiteral("урок.zdn"));
    playertest::WriteTaskFile(path, playertest::CheckBody(password.isEmpty() ? NoPassword() : password, Questions));
    editor_->dialogAnswer = path;
    editor_->f1().N6->trigger();
    if (!password.isEmpty()) {
        [&] { QTRY_VERIFY(editor_->f8().isVisible()); }();
        TypeText(editor_->f8().Edit1, password);
    }
    [&] {
        QTRY_VERIFY(editor_->f6().isVisible());
        QTRY_VERIFY(!editor_->f6().IsLoading());
    }();
    return path;
}

void LineEditorSaveTest::brokenHeadIsRefused_data()
{
    QTest::addColumn<int>("row");        // counted from 0, as the memo counts
    QTest::addColumn<QString>("text");   // typed over the row
    QTest::addColumn<QString>("message");
    QTest::newRow("grade row 2 emptied")
        << 1 << "" << QStringLiteral("Строка 2 пуста, а в ней должна быть строка оценки, например «070 - 4».");
    QTest::newRow("grade row 5 emptied")
        << 4 << "" << QStringLiteral("Строка 5 пуста, а в ней должна быть строка оценки, например «000 - 1».");
    QTest::newRow("a threshold of letters")
        << 0 << "abc - 5" << QStringLiteral("Строка 1: порог «abc» — не число.") + Layout + QStringLiteral("«090 - 5».");
    QTest::newRow("a slip in the threshold")
        << 2 << "05ч - 3" << QStringLiteral("Строка 3: порог «05ч» — не число.") + Layout + QStringLiteral("«050 - 3».");
    QTest::newRow("the grade left off")
        << 3 << "030 - " << QStringLiteral("Строка 4: нет оценки седьмым знаком.") + Layout + QStringLiteral("«030 - 2».");
    QTest::newRow("a threshold of two digits: the grade moves")
        << 1 << "70 - 4" << QStringLiteral("Строка 2: нет оценки седьмым знаком.") + Layout + QStringLiteral("«070 - 4».");
    // Grade line 5's threshold is never compared; its grade is shown.
    // The end-of-file character ends a grade line's text as it is read.
    QTest::newRow("the end-of-file character before the grade")
        << 1 << "070␚- 4" << QStringLiteral("Строка 2: нет оценки седьмым знаком.") + Layout + QStringLiteral("«070 - 4».");
    QTest::newRow("grade row 5 without a grade")
        << 4 << "5" << QStringLiteral("Строка 5: нет оценки седьмым знаком.") + Layout + QStringLiteral("«000 - 1».");
    QTest::newRow("kind row emptied")
        << 5 << "" << QStringLiteral("Строка 6 пуста, а в ней должен быть вид задания: «тест» или «Проверка знаний».");
    QTest::newRow("kind row misspelt")
        << 5 << "Тест" << QStringLiteral("Строка 6: «Тест» — не вид задания. Нужно «тест» или «Проверка знаний».");
    QTest::newRow("kind row with a space after it")
        << 5 << "Проверка знаний " << QStringLiteral("Строка 6: «Проверка знаний » — не вид задания. Нужно «тест» или «Проверка знаний».");
}

// The box is titled as the window and names the row; the file keeps every
// byte, and the window its rows, for the teacher to mend.
void LineEditorSaveTest::brokenHeadIsRefused()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString path = Open(QStringLiteral("Тайна"));
    const QByteArray before = FileBytes(path);
    editor::TForm6& form = editor_->f6();
    ReplaceRow(form.Memo1, row, text);
    ReplaceRow(form.Memo1, 6, QStringLiteral("Другая"));  // the head is judged before the password
    Editor::Click(form.Button2);
    QCOMPARE(editor_->messages, QStringList{QStringLiteral("Редактор вопросов: ") + message});
    QVERIFY(editor_->questions.isEmpty());
    QVERIFY(editor_->errors.isEmpty());
    QCOMPARE(FileBytes(path), before);
    QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
    QVERIFY(!editor_->program->Ended());
    QCOMPARE(form.Row(row), text);
}

void LineEditorSaveTest::passwordChangeAsksFirst_data()
{
    QTest::addColumn<QString>("password");  // of the file; empty: none
    QTest::addColumn<QString>("row");       // typed over the password row; "-": row left alone
    QTest::addColumn<bool>("answer");       // to the question, if asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("line17");    // the file's password line after; empty: unchanged
    QTest::newRow("changed, Да") << "Тайна" << "Тайна2" << true << true << "Тайна2";
    QTest::newRow("changed, Нет") << "Тайна" << "Тайна2" << false << true << "";
    QTest::newRow("cleared, Да") << "Тайна" << "" << true << true << NoPassword();
    QTest::newRow("cleared, Нет") << "Тайна" << "" << false << true << "";
    QTest::newRow("set where there was none, Да") << "" << "Новый" << true << true << "Новый";
    QTest::newRow("set where there was none, Нет") << "" << "Новый" << false << true << "";
    QTest::newRow("left alone") << "Тайна" << "-" << false << false << "Тайна";
    QTest::newRow("typed again alike") << "Тайна" << "Тайна" << false << false << "Тайна";
    QTest::newRow("none, left alone") << "" << "-" << false << false << NoPassword();
    // The no-password marker in the row is no password either.
    QTest::newRow("none, the marker typed") << "" << NoPassword() << false << false << NoPassword();
}

// "Нет" writes nothing and leaves the rows for another try; "Да" saves the
// rows, a body row changed with them.
void LineEditorSaveTest::passwordChangeAsksFirst()
{
    QFETCH(QString, password);
    QFETCH(QString, row);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(QString, line17);
    const QString path = Open(password);
    const QByteArray before = FileBytes(path);
    editor::TForm6& form = editor_->f6();
    ReplaceRow(form.Memo1, 7, QStringLiteral("Новый вопрос"));
    if (row != QLatin1String("-"))
        ReplaceRow(form.Memo1, 6, row);
    editor_->questionAnswer = answer;
    Editor::Click(form.Button2);
    QCOMPARE(editor_->questions,
             asked ? QStringList{QStringLiteral("Редактор вопросов: Пароль задания изменится. Сохранить?")}
                   : QStringList{});
    QVERIFY(editor_->messages.isEmpty());
    QVERIFY(editor_->errors.isEmpty());
    if (line17.isEmpty()) {
        QCOMPARE(FileBytes(path), before);
        QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
        QVERIFY(!editor_->program->Ended());
        QCOMPARE(form.Row(6), row);
        return;
    }
    QVERIFY(editor_->program->Ended());
    const QList<QByteArray> lines = FileLines(path);
    QCOMPARE(lines.value(16), Scrambled(line17));
    QCOMPARE(lines.value(17), Scrambled(QStringLiteral("Новый вопрос")));
}

QTEST_MAIN(LineEditorSaveTest)
#include "tst_lineeditorsave.moc"
