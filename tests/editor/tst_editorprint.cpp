// Tests of "Файл" / "Печать…": the print window shows a saved task in
// readable form; its PDF (saved or printed) holds every question, answer,
// the answer key and the criteria as text, in order; a password-protected
// file asks for its password first.
#include "EditorHarness.h"

#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStandardPaths>

using namespace editortest;
using playertest::CheckBody;
using playertest::TestBody;

namespace {

// The text of a PDF file as pdftotext reads it; pages end with a form feed.
QString PdfText(const QString& path)
{
    // Looks the tool up in PATH. If it is absent, qFatal stops the whole test program rather than
    // failing one test, since hardly any check here works without it.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        qFatal("pdftotext (poppler-utils) is needed to read the PDF files");
    QProcess process;
    // The last "-" sends the text to standard output, and the UTF-8 option matches the fromUtf8()
    // call that decodes it.
    process.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // A tool that does not start, takes over 60 seconds or exits with an error yields a message
    // instead of the text. The caller's comparison then fails and can show the reason.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes a copy, so the caller's text is unchanged. Only plain spaces go; line breaks and form
// feeds stay and still count in a comparison.
QString WithoutSpaces(QString text) { return text.remove(QLatin1Char(' ')); }

// Every part in `text`, in this order; reports the first one missing.
// Spaces do not count: pdftotext drops some between short words.
void CheckInOrder(const QString& pdfText, const QStringList& spacedParts)
{
    const QString text = WithoutSpaces(pdfText);
    qsizetype from = 0;
    for (const QString& spaced : spacedParts) {
        const QString part = WithoutSpaces(spaced);
        const qsizetype at = text.indexOf(part, from);
        // On failure QVERIFY2 leaves only this function, not the test that called it, which is why
        // the tests wrap their calls in PLAYER_STEP.
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("«%1» missing after position %2 in:\n%3")
                                         .arg(part).arg(from).arg(text)));
        // The search resumes behind the match, so a part listed twice must occur twice: the two
        // "Ответ: ______________" lines of the knowledge check cannot both match the first one.
        from = at + part.size();
    }
}

// The last number is the zero-based index of the right answer: 1 picks "4", printed in the key as
// "1 — б) 4", and 0 picks "а) Москва". The second question contains a line break, so it is
// expected as two parts, "2. Столица" and "России?".
const QList<playertest::TestQuestion> TestQuestions{
    {QStringLiteral("Сколько будет 2 + 2?"), {"3", "4", "5", "22"}, 1},
    {QStringLiteral("Столица\r\nРоссии?"), {"Москва", "Тверь", "Омск", "Тула"}, 0}};

const QList<playertest::CheckQuestion> CheckQuestions{
    {QStringLiteral("Самая большая планета?"), QStringLiteral("Юпитер")},
    {QStringLiteral("Сколько ног у паука?"), QStringLiteral("8")}};

// The lines expected for files written with DefaultGrades(). A test that passes other grades needs
// its own list.
const QStringList Criteria{QStringLiteral("Критерии оценивания"), QStringLiteral("5 — от 90 %"),
                           QStringLiteral("4 — от 70 %"),         QStringLiteral("3 — от 50 %"),
                           QStringLiteral("2 — от 30 %"),         QStringLiteral("1 — ниже 30 %")};

}  // namespace

// Most tests follow one path: WriteTask() puts a task file into the editor's folder, Print() opens
// it through the main window, and SavePdf() or the print button turns the print window f9() into a
// PDF. Its extracted text then goes to CheckInOrder(). Each test function and data row gets a new
// editor from init(), so the helpers may change dialogAnswer without affecting the next test.
class EditorPrintTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printWindowAtStart();
    void savedPdfHoldsTheTaskAndItsKey_data();
    void savedPdfHoldsTheTaskAndItsKey();
    void printButtonPrintsTheSameText();
    void saveDialogAddsTheExtension();
    void passwordComesFirst();
    void wrongPasswordPrintsNothing();
    void longQuestionsWrapAndFullTestPrints();
    void criteriaAsTheResultWindowAppliesThem();
    void missingFileShowsTheErrorBox();

private:
    QString WriteTask(const QString& name, const QStringList& body,
                      const QStringList& grades = playertest::DefaultGrades());
    void Print(const QString& path);
    QString SavePdf();

    // The helpers use this without a check, so they work only between init() and cleanup().
    std::unique_ptr<Editor> editor_;
};

void EditorPrintTest::init() { editor_ = std::make_unique<Editor>(); }

void EditorPrintTest::cleanup() { editor_.reset(); }

QString EditorPrintTest::WriteTask(const QString& name, const QStringList& body, const QStringList& grades)
{
    const QString path = editor_->Path(name);
    playertest::WriteTaskFile(path, body, grades);
    return path;
}

// "Файл" / "Печать…" by its shortcut, the open dialog choosing `path`.
void EditorPrintTest::Print(const QString& path)
{
    // The answer must be in place before the shortcut, because the open dialog takes it while the
    // key is handled. It stays set afterwards, also for later dialogs.
    editor_->dialogAnswer = path;
    // A shortcut fires only in the active window, so without this wait the key press could be
    // lost.
    QVERIFY(QTest::qWaitForWindowActive(&editor_->f1()));
    QTest::keyClick(&editor_->f1(), Qt::Key_P, Qt::ControlModifier);
}

// "Сохранить PDF…" into a new file; its text.
QString EditorPrintTest::SavePdf()
{
    // The file name is fixed, and dialogAnswer keeps pointing to this PDF after the call. A test
    // that opens a task again must set the answer anew, as passwordComesFirst() does.
    const QString pdf = editor_->Path(QStringLiteral("task.pdf"));
    editor_->dialogAnswer = pdf;
    Editor::Click(editor_->f9().Button2);
    return PdfText(pdf);
}

void EditorPrintTest::printWindowAtStart()
{
    Editor& e = *editor_;
    QCOMPARE(e.f9().windowTitle(), QStringLiteral("Печать задания"));
    QVERIFY(!e.f9().isVisible());
    // A screen reader must hear the same words that the button shows.
    for (QPushButton* button : {e.f9().Button1, e.f9().Button2, e.f9().Button3})
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), button->text());
    QCOMPARE(e.f9().Button1->text(), QStringLiteral("Печать…"));
    QCOMPARE(e.f9().Button2->text(), QStringLiteral("Сохранить PDF…"));
    QCOMPARE(e.f9().Button3->text(), QStringLiteral("Закрыть"));
}

void EditorPrintTest::savedPdfHoldsTheTaskAndItsKey_data()
{
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("key");
    // The key pairs a question number with the letter and text of the right answer; the letters а
    // to г follow the order of the four answers.
    QTest::newRow("test") << TestBody(NoPassword(), TestQuestions)
                          << QStringList{"Тест, вопросов: 2", "1. Сколько будет 2 + 2?", "а) 3", "б) 4",
                                         "в) 5", "г) 22", "2. Столица", "России?", "а) Москва",
                                         "б) Тверь", "в) Омск", "г) Тула"}
                          << QStringList{"1 — б) 4", "2 — а) Москва"};
    // The question page has only a blank line to write on, so the answers "Юпитер" and "8" are
    // expected in the key alone.
    QTest::newRow("knowledge check")
        << CheckBody(NoPassword(), CheckQuestions)
        << QStringList{"Проверочная работа, вопросов: 2", "1. Самая большая планета?",
                       "Ответ: ______________", "2. Сколько ног у паука?", "Ответ: ______________"}
        << QStringList{"1 — Юпитер", "2 — 8"};
}

// The questions on the first page, the key and the criteria from a new one.
void EditorPrintTest::savedPdfHoldsTheTaskAndItsKey()
{
    QFETCH(QStringList, body);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, key);
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("задание.zdn"), body)));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("9"));
    QVERIFY(e.errors.isEmpty());
    QCOMPARE(e.f9().PrintPreview1->pageCount(), 2);

    const QString text = SavePdf();
    QVERIFY(e.errors.isEmpty());
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one empty. That is why the size is checked with "at least 2" while pageCount() is checked
    // exactly.
    const QStringList pages = text.split(QLatin1Char('\f'));
    QVERIFY2(pages.size() >= 2, qPrintable(text));
    PLAYER_STEP(CheckInOrder(pages[0], QStringList{"задание.zdn"} + questions));
    // The order check cannot notice extra text, so the absence of the key on the question page
    // needs its own checks.
    QVERIFY(!pages[0].contains(QStringLiteral("Ключ ответов")));
    QVERIFY(!pages[0].contains(QStringLiteral("Правильный ответ")));
    PLAYER_STEP(CheckInOrder(pages[1], QStringList{"Ключ ответов"} + key + Criteria));
    for (int page = 0; page < 2; ++page)  // each page's number at its foot
        QCOMPARE(pages[page].trimmed().split(QLatin1Char('\n')).last(), QString::number(page + 1));

    // The button only returns to the main window, and the program keeps running, unlike the close
    // box tested below.
    Editor::Click(e.f9().Button3);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.program->Ended());

    // The close box ends the editor, as it does in every window.
    PLAYER_STEP(Print(WriteTask(QStringLiteral("задание.zdn"), body)));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("9"));
    e.f9().close();
    QVERIFY(e.program->Ended());
    QCOMPARE(e.VisibleWindows(), QString());
}

void EditorPrintTest::printButtonPrintsTheSameText()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("t.zdn"), TestBody(NoPassword(), TestQuestions))));
    const QString printed = e.Path(QStringLiteral("printer.pdf"));
    int asked = 0;
    // Starts as a size other than the expected A4, so the comparison passes only if the callback
    // really read the printer's page layout.
    QPageSize::PageSizeId pageSize = QPageSize::Letter;
    // Plays the part of the print dialog: it redirects the printer to a PDF file, and true means
    // that the user accepted. It refers to locals of this test, so it must not be called after the
    // test returns.
    e.printDialogAnswer = [&](QPrinter& printer) {
        ++asked;
        pageSize = printer.pageLayout().pageSize().id();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    };
    Editor::Click(e.f9().Button1);
    QCOMPARE(asked, 1);
    QCOMPARE(pageSize, QPageSize::A4);
    // The "\f" entry requires a page break between the last question and the key; it survives
    // because only spaces are stripped before the search.
    PLAYER_STEP(CheckInOrder(PdfText(printed), {"1. Сколько будет 2 + 2?", "г) Тула", "\f", "Ключ ответов",
                                                "1 — б) 4", "2 — а) Москва", "1 — ниже 30 %"}));

    // Removes the first output, so a file found later could come only from the cancelled attempt.
    QFile::remove(printed);
    e.printDialogAnswer = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        // Returns false, as a cancelled dialog does, but only after setting the output file.
        // Printing that went ahead regardless would leave a file to find.
        return false;
    };
    Editor::Click(e.f9().Button1);
    QVERIFY(!QFile::exists(printed));
    QVERIFY(e.errors.isEmpty());
}

void EditorPrintTest::saveDialogAddsTheExtension()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("c.zdn"), CheckBody(NoPassword(), CheckQuestions))));
    // At this point the last request is still that of the open dialog used by Print().
    QCOMPARE(e.requests.last().filter, QStringLiteral("Файлы Ломпара (.zdn) (*.zdn)"));
    e.dialogAnswer = e.Path(QStringLiteral("ключ"));
    Editor::Click(e.f9().Button2);
    // Refers to an element of the request list, so it is read only before the next click opens
    // another dialog.
    const platform::FileDialogRequest& request = e.requests.last();
    QCOMPARE(request.kind, platform::FileDialogRequest::Kind::Save);
    QCOMPARE(request.title, QStringLiteral("Сохранить PDF"));
    QCOMPARE(request.filter, QStringLiteral("PDF (*.pdf)"));
    QVERIFY(FileBytes(e.Path(QStringLiteral("ключ.pdf"))).startsWith("%PDF-"));
    // The extension is added to the name rather than a second file being written: only "ключ.pdf"
    // exists.
    QVERIFY(!QFile::exists(e.Path(QStringLiteral("ключ"))));

    e.dialogAnswer.reset();  // cancelled: nothing written
    Editor::Click(e.f9().Button2);
    // The two files are the task "c.zdn" and "ключ.pdf" from the first save.
    QCOMPARE(QDir(e.folder.path()).entryList(QDir::Files).size(), 2);
}

// The password window asks first; after printing, the editor goes on, and
// the same window asks again for "Открыть" with nothing left of before.
void EditorPrintTest::passwordComesFirst()
{
    Editor& e = *editor_;
    const QString path = WriteTask(QStringLiteral("p.zdn"), CheckBody(QStringLiteral("Тайна"), CheckQuestions));
    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
    // The password is accepted by a timer, not during the typing itself, so this check keeps the
    // event loop running until the window changes.
    QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("9"));
    PLAYER_STEP(CheckInOrder(SavePdf(), {"1. Самая большая планета?", "1 — Юпитер"}));
    Editor::Click(e.f9().Button3);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));

    // Needed again because SavePdf() left the answer pointing to its PDF.
    e.dialogAnswer = path;
    e.f1().N6->trigger();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QCOMPARE(e.f8().Edit1->text(), QString());
    QVERIFY(!e.f8().Button1->isVisible());
    TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
    // The same password now leads to window 6 and not 9, so the earlier print request must not
    // linger in the password window.
    QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("6"));
    QCOMPARE(e.f6().Row(6), QStringLiteral("Тайна"));
    QVERIFY(e.errors.isEmpty());
}

void EditorPrintTest::wrongPasswordPrintsNothing()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("p.zdn"), TestBody(QStringLiteral("Тайна"), TestQuestions))));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    // Differs from the real password only in the case of its first letter, so the comparison has
    // to be case-sensitive.
    TypeText(e.f8().Edit1, QStringLiteral("тайна"));
    // The timer must be seen running first; otherwise the wait for it to stop could pass before
    // the password was ever looked at.
    QVERIFY(e.f8().Timer1.isActive());
    QTRY_VERIFY(!e.f8().Timer1.isActive());  // the match timer has looked and let nothing through
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    // The refused task must not even be loaded into the hidden print window.
    QCOMPARE(e.f9().Document.toPlainText(), QString());
    e.f8().close();  // closing the password window ends the editor, as for "Открыть"
    QVERIFY(e.program->Ended());
    QCOMPARE(e.VisibleWindows(), QString());
}

// A question longer than a line wraps and is printed whole; a test of 225
// questions prints every question and every key line.
void EditorPrintTest::longQuestionsWrapAndFullTestPrints()
{
    Editor& e = *editor_;
    QList<playertest::TestQuestion> questions = playertest::NumberedTestQuestions(225);
    QString longText;
    for (int i = 1; i <= 40; ++i)
        longText += QStringLiteral("слово%1 ").arg(i);
    // Index 0 is question 1. Its answers stay as generated, so "а) Ответ 1.1" still follows the
    // long text.
    questions[0].text = longText.trimmed();
    PLAYER_STEP(Print(WriteTask(QStringLiteral("big.zdn"), TestBody(NoPassword(), questions))));
    const QString text = SavePdf();
    QVERIFY(e.errors.isEmpty());
    // Only the first and last words of the long question are listed. Wrapping puts line breaks
    // between the words, and CheckInOrder() does not ignore those, so the whole text could not
    // match as one part.
    QStringList parts{"Тест, вопросов: 225", "1. слово1", "слово40", "а) Ответ 1.1"};
    for (int q = 2; q <= 225; ++q)
        parts << QStringLiteral("%1. Вопрос %1").arg(q);
    parts << QStringLiteral("Ключ ответов");
    // The right answer moves through the four letters by (q - 1) % 4. For q = 6 that is 1, giving
    // "6 — б) Ответ 6.2"; for q = 225 it is 0, giving "225 — а) Ответ 225.1".
    for (int q = 1; q <= 225; ++q)
        parts << QStringLiteral("%1 — %2) Ответ %1.%3")
                     .arg(q)
                     .arg(QStringList{"а", "б", "в", "г"}[(q - 1) % 4])
                     .arg((q - 1) % 4 + 1);
    PLAYER_STEP(CheckInOrder(text, parts + Criteria));
    const qsizetype firstLine = text.indexOf(QStringLiteral("1. слово1"));
    // A line break falls between the start of the question and its last word, so the question
    // takes up more than one line.
    QVERIFY(text.indexOf(QLatin1Char('\n'), firstLine) < text.indexOf(QStringLiteral("слово40")));
}

// Grade line 5's own threshold takes no part: below line 4's threshold is
// grade line 5's grade, as the result window decides.
void EditorPrintTest::criteriaAsTheResultWindowAppliesThem()
{
    // Each line is a threshold and a grade: "085 - 5" is printed as "5 — от 85 %", without the
    // leading zero. The 010 of the last line appears nowhere; grade 1 is printed as "ниже 25 %",
    // from the line above it.
    const QStringList grades{"085 - 5", "060 - 4", "040 - 3", "025 - 2", "010 - 1"};
    PLAYER_STEP(Print(WriteTask(QStringLiteral("g.zdn"), CheckBody(NoPassword(), CheckQuestions), grades)));
    PLAYER_STEP(CheckInOrder(SavePdf(), {"Критерии оценивания", "5 — от 85 %", "4 — от 60 %", "3 — от 40 %",
                                         "2 — от 25 %", "1 — ниже 25 %"}));
}

void EditorPrintTest::missingFileShowsTheErrorBox()
{
    Editor& e = *editor_;
    // The path is never written, so opening it fails. Exactly one error is expected, and the main
    // window stays in place of the print window.
    PLAYER_STEP(Print(e.Path(QStringLiteral("нет.zdn"))));
    QCOMPARE(e.errors, QStringList{QStringLiteral("File not found")});
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
}

// Generates a main() of its own, so these tests build as a separate program from the main window
// tests.
QTEST_MAIN(EditorPrintTest)
#include "tst_editorprint.moc"
