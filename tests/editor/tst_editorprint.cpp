// Tests of what "Файл" / "Печать…" prints: the print window's PDF (saved or
// printed) holds every question, answer, the answer key, the task's
// options and the criteria as text, in order. The printed criteria say
// what the player's result window grades; a student copy leaves the key out.
#include "PrintFixture.h"
#include "LinuxOnly.h"
#include "TaskOptions.h"

#include <QCheckBox>
#include <QPrintPreviewWidget>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

using namespace printtest;
using playertest::CheckBody;
using playertest::Press;
using playertest::TabTo;
using playertest::TestBody;

namespace {

// Writes task files, has the editor print them and checks the text that comes out, either in the
// print window's own document or in a PDF turned back into text. A body usually runs in one order:
// write the file, print it, see that window 9 alone is visible, save the PDF, then look for the
// expected fragments in sequence. The grading tests compare two independent readings of the same
// grade lines: PrintedOutcome() interprets the printed sentences, while ResultWindowOutcome() lets
// the player's own window decide. The list below is the heading plus the lines for the default
// thresholds, so a row that needs the lines alone takes mid(1).
const QStringList Criteria{QStringLiteral("Критерии оценивания"), QStringLiteral("5 — от 90 %"),
                           QStringLiteral("4 — от 70 %"),         QStringLiteral("3 — от 50 %"),
                           QStringLiteral("2 — от 30 %"),         QStringLiteral("1 — ниже 30 %")};

// The lines after the heading "Критерии оценивания" of the print window's
// document, the one its preview shows and its PDF holds.
QStringList PrintedCriteria(const QTextDocument& document)
{
    // toPlainText() puts a newline between paragraphs, so an entry is one whole paragraph.
    // indexOf() on the list compares whole entries; the heading's words inside a longer line would
    // not count.
    const QStringList lines = document.toPlainText().split(QLatin1Char('\n'));
    const qsizetype heading = lines.indexOf(QStringLiteral("Критерии оценивания"));
    // Without the test for -1 a missing heading would give mid(0), the entire document. Nothing
    // cuts the list at its end, so a paragraph printed after the criteria shows up as an extra
    // line in the caller's comparison.
    return heading < 0 ? QStringList() : lines.mid(heading + 1);
}

// Whether `percentage` is in a printed range: "от 50 %", "от 50 до 95 %",
// "ниже 30 %", "при любом проценте", "не ставится". Numbers are written with
// a decimal comma.
std::optional<bool> InPrintedRange(const QString& range, double percentage)
{
    // The result has three states: inside, outside, and nullopt for wording or a number that
    // cannot be read. Callers have to test for nullopt before they use the value, or a misprinted
    // line would pass for one that does not apply.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The anchors and \S+ keep the patterns apart: "от 50 до 95 %" does not fit the "от" pattern
    // below, because \S+ cannot run across the spaces. They are static because the function runs
    // for many lines and percentages in a row.
    static const QRegularExpression between(QStringLiteral("^от (\\S+) до (\\S+) %$"));
    static const QRegularExpression from(QStringLiteral("^от (\\S+) %$"));
    static const QRegularExpression below(QStringLiteral("^ниже (\\S+) %$"));
    bool ok = true;
    // Reads one captured number and remembers a failure in `ok`, which stays false once a number
    // was unreadable, so a later good number cannot hide an earlier bad one.
    const auto number = [&](const QString& text) {
        bool parsed = false;
        const double value = russian.toDouble(text, &parsed);
        ok = ok && parsed;
        return value;
    };
    std::optional<bool> inside;
    // A range takes in its lower bound and leaves out its upper one. With "от 50 до 95 %", 50 and
    // 94,99 are inside and 95 is not, so neighbouring ranges meet at a threshold without sharing
    // it.
    if (const QRegularExpressionMatch match = between.match(range); match.hasMatch())
        inside = number(match.captured(1)) <= percentage && percentage < number(match.captured(2));
    else if (const QRegularExpressionMatch match = from.match(range); match.hasMatch())
        inside = percentage >= number(match.captured(1));
    else if (const QRegularExpressionMatch match = below.match(range); match.hasMatch())
        inside = percentage < number(match.captured(1));
    else if (range == QStringLiteral("при любом проценте"))
        inside = true;
    else if (range == QStringLiteral("не ставится"))
        inside = false;
    // Two failures end in nullopt here: a number that did not parse, and a text that fitted no
    // wording, where `inside` was never set.
    return ok ? inside : std::nullopt;
}

// What the printed criteria say the result window does with `percentage`:
// the first line whose range holds it, read from the top; its grade ("без
// оценки" is an empty panel), or "error: " and the error box text.
QString PrintedOutcome(const QStringList& criteria, double percentage)
{
    // Captures the range at the start of the sentence and the message between the quotation marks.
    // This pattern has to be tried before the split at the dash: the error sentence holds " — "
    // too, before "не число.", and would otherwise be taken for a grade line with an unreadable
    // range.
    static const QRegularExpression error(
        QStringLiteral("^(.+) окно результата сообщает об ошибке «(.+)»: порог в строке оценки [1-4] — не число\\.$"));
    for (const QString& line : criteria) {
        if (const QRegularExpressionMatch match = error.match(line); match.hasMatch()) {
            const QString range = match.captured(1);
            // The error sentence opens with a capital, "При любом проценте", while
            // InPrintedRange() knows the lower-case wording, so the first letter is lowered before
            // the call.
            const std::optional<bool> inside = InPrintedRange(range.left(1).toLower() + range.mid(1), percentage);
            if (!inside)
                return QStringLiteral("unreadable: ") + line;
            if (*inside)
                return QStringLiteral("error: ") + match.captured(2);
            continue;
        }
        // The separator is three characters long, hence dash + 3. "4 — от 70 %" splits into the
        // grade "4" and the range "от 70 %"; a line without the separator counts as unreadable.
        const qsizetype dash = line.indexOf(QStringLiteral(" — "));
        const std::optional<bool> inside = dash < 0 ? std::nullopt : InPrintedRange(line.mid(dash + 3), percentage);
        if (!inside)
            return QStringLiteral("unreadable: ") + line;
        // Under the default criteria 75 is outside "от 90 %" and inside "от 70 %", so the answer
        // is "4" and the reading stops there. The line "3 — от 50 %" would hold 75 as well, which
        // is why the order of the lines matters.
        if (*inside) {
            const QString grade = line.left(dash);
            return grade == QStringLiteral("без оценки") ? QString() : grade;
        }
    }
    // A sentence rather than an empty string, since an empty string is the valid outcome for an
    // empty grade. A gap between the printed ranges therefore fails the comparison.
    return QStringLiteral("no line for this percentage");
}

// What the player's result window does with `percentageText` under these
// grade lines: the grade its panel shows, or "error: " and the error box
// text when it shows one.
QString ResultWindowOutcome(playertest::Player& player, const QStringList& grades, const QString& percentageText)
{
    // The same player serves a whole run of percentages, so the window may still be open from the
    // call before. show() on a visible window does nothing in Qt; hiding it first makes the show()
    // below a real one.
    auto& result = player.f5();
    result.hide();
    // The labels run downwards, Label12 for the first grade line and Label8 for the fifth. value()
    // gives an empty string for a line the list does not have, where operator[] would assert.
    result.Label12.Caption = grades.value(0);
    result.Label11.Caption = grades.value(1);
    result.Label10.Caption = grades.value(2);
    result.Label9.Caption = grades.value(3);
    result.Label8.Caption = grades.value(4);
    result.Label3->setText(percentageText);
    // A mark that is none of the expected grades. If showing the window left the panel alone, "?"
    // would come back and differ from the printed outcome, instead of the last percentage's grade
    // passing for this one.
    result.Panel1->setText(QStringLiteral("?"));
    // The player collects its errors in a list, so what an earlier percentage left there has to go
    // before the window is shown.
    player.errors.clear();
    result.show();
    // Several messages are joined with "|", so two error boxes in a row do not compare equal to
    // the single one the criteria announce.
    if (!player.errors.isEmpty())
        return QStringLiteral("error: ") + player.errors.join(QLatin1Char('|'));
    return result.Panel1->text();
}

}  // namespace

// QtTest runs the private slots in the order they are declared and takes the rows for a test from
// the slot of the same name with "_data". QObject has to stay the first base, as moc requires;
// PrintFixture brings `editor_` and the helpers for writing, printing and saving.
class EditorPrintTest : public QObject, public PrintFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedPdfHoldsTheTaskAndItsKey_data();
    void savedPdfHoldsTheTaskAndItsKey();
    void optionsAreListedUnderTheKind_data();
    void optionsAreListedUnderTheKind();
    void eachOptionStaysOnItsLine_data();
    void eachOptionStaysOnItsLine();
    void printButtonPrintsTheSameText();
    void longQuestionsWrapAndFullTestPrints();
    void criteriaAsTheResultWindowAppliesThem();
    void criteriaAsTheResultWindowGrades_data();
    void criteriaAsTheResultWindowGrades();
    void criteriaOfThresholdsThatDoNotFallInThePdf();
    void studentCopyHasNoKey();
};

// QtTest calls this before each test function and again before each data row, so Start() comes
// ahead of any use of `editor_`.
void EditorPrintTest::init() { Start(); }

// Runs after a failed body as well: a failing QVERIFY or QCOMPARE merely returns from the test
// function, so Stop() belongs here and not at the end of the tests.
void EditorPrintTest::cleanup() { Stop(); }

// `questions` is looked for on the first page and `key` on the second, each in the order given. A
// key line for a test names the question's number, the letter and the answer's text, as in "1 — б)
// 4".
void EditorPrintTest::savedPdfHoldsTheTaskAndItsKey_data()
{
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("key");
    QTest::newRow("test") << TestBody(NoPassword(), TestQuestions)
                          << QStringList{"Тест, вопросов: 2", "1. Сколько будет 2 + 2?", "а) 3", "б) 4",
                                         "в) 5", "г) 22", "2. Столица", "России?", "а) Москва",
                                         "б) Тверь", "в) Омск", "г) Тула"}
                          << QStringList{"1 — б) 4", "2 — а) Москва"};
    // A knowledge check has no choices to list. Its questions are followed by a blank to write in,
    // and its key gives the answer's text without a letter.
    QTest::newRow("knowledge check")
        << CheckBody(NoPassword(), CheckQuestions)
        << QStringList{"Проверочная работа, вопросов: 2", "1. Самая большая планета?",
                       "Ответ: ______________", "2. Сколько ног у паука?", "Ответ: ______________"}
        << QStringList{"1 — Юпитер", "2 — 8"};
    // A file of nothing but its head, as "Готово" writes it when no question
    // was typed: the player runs one question with empty texts, scored
    // against no correct answer (a test) or against the empty text (a
    // knowledge check), and the printout says the same.
    QTest::newRow("test of nothing but its head")
        << TestBody(NoPassword(), {}) << QStringList{"Тест, вопросов: 1", "1."}
        << QStringList{"1 — правильный ответ не указан"};
    QTest::newRow("knowledge check of nothing but its head")
        << CheckBody(NoPassword(), {}) << QStringList{"Проверочная работа, вопросов: 1", "1.", "Ответ: ______________"}
        << QStringList{"1 —"};
}

// The questions on the first page, the key and the criteria from a new one.
void EditorPrintTest::savedPdfHoldsTheTaskAndItsKey()
{
    LINUX_ONLY("pdftotext reads the PDF files");
    QFETCH(QStringList, body);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, key);
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("задание.zdn"), body)));
    // VisibleWindows() is compared as a whole, so "9" also says that the main window, "1", is out
    // of sight while the print window is open.
    QCOMPARE(e.VisibleWindows(), QStringLiteral("9"));
    QVERIFY(e.errors.isEmpty());
    QCOMPARE(e.f9().PrintPreview1->pageCount(), 2);

    const QString text = SavePdf();
    QVERIFY(e.errors.isEmpty());
    // pdftotext ends a page with a form feed, so a document of two pages splits into three
    // entries, the last one empty. That is why the size is checked with "at least 2".
    const QStringList pages = text.split(QLatin1Char('\f'));
    QVERIFY2(pages.size() >= 2, qPrintable(text));
    PLAYER_STEP(CheckInOrder(pages[0], QStringList{"задание.zdn"} + questions));
    // The order check below would pass if the key stood on both pages; these two lines rule out
    // that it begins under the questions.
    QVERIFY(!pages[0].contains(QStringLiteral("Ключ ответов")));
    QVERIFY(!pages[0].contains(QStringLiteral("Правильный ответ")));
    PLAYER_STEP(CheckInOrder(pages[1], QStringList{"Ключ ответов"} + key + Criteria));
    for (int page = 0; page < 2; ++page)  // each page's number at its foot
        QCOMPARE(pages[page].trimmed().split(QLatin1Char('\n')).last(), QString::number(page + 1));

    // Closing the print window leads back to the main window and leaves the program running.
    Editor::Click(e.f9().Button3);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.program->Ended());
}

// The option sentence is expected with the key and without it. The last row leaves the filler line
// as written and expects no trace of the options in the text.
void EditorPrintTest::optionsAreListedUnderTheKind_data()
{
    QTest::addColumn<bool>("withOptions");
    QTest::addColumn<bool>("withKey");
    QTest::newRow("teacher's copy") << true << true;
    QTest::newRow("student's copy") << true << false;
    QTest::newRow("no options") << false << true;
}

// The options line takes the place of the first filler line, as the editor
// writes it.
void EditorPrintTest::optionsAreListedUnderTheKind()
{
    LINUX_ONLY("pdftotext reads the PDF files");
    QFETCH(bool, withOptions);
    QFETCH(bool, withKey);
    Editor& e = *editor_;
    const QString path = WriteTask(QStringLiteral("t.zdn"), TestBody(NoPassword(), TestQuestions));
    // The line is put into the finished file by its index: the grade lines come first, then the
    // body. Splitting at '\n' leaves a '\r' at the end of each line, so the new line needs its own
    // for join() to restore the same line ends.
    if (withOptions) {
        taskfile::TaskOptions options;
        options.shuffleQuestions = true;
        options.askCount = 1;
        options.minutes = 15;
        QList<QByteArray> lines = FileBytes(path).split('\n');
        lines[taskfile::GradeLineCount + taskfile::OptionsFillerLine] =
            QByteArray::fromStdString(taskfile::OptionsLine(options)) + '\r';
        QVERIFY(playertest::WriteBytes(path, lines.join('\n')));
    }
    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("9"));
    // The box is checked when the window opens, so one click gives the student's copy.
    if (!withKey)
        Editor::Click(e.f9().CheckBox1);
    const QString text = SavePdf();
    // "1 из 2" sets the askCount of 1 against the two questions of the file, so the total comes
    // from the task and not from the options.
    if (withOptions)
        PLAYER_STEP(CheckInOrder(text, {"Тест, вопросов: 2",
                                        "Вопросы перемешиваются; задаётся 1 из 2; время 15 мин",
                                        "1. Сколько будет 2 + 2?"}));
    else
        QVERIFY2(!text.contains(QStringLiteral("перемешиваются")) && !text.contains(QStringLiteral("мин")),
                 qPrintable(text));
}

void EditorPrintTest::eachOptionStaysOnItsLine_data()
{
    QTest::addColumn<QString>("kindMarker");
    QTest::newRow("test") << playertest::TestMarker();
    QTest::newRow("knowledge check") << playertest::CheckMarker();
}

// However wide the page, no option is broken across two lines: the
// document of the print window laid out at every width from the widest
// option's up to the page's, line by line.
void EditorPrintTest::eachOptionStaysOnItsLine()
{
    QFETCH(QString, kindMarker);
    Editor& e = *editor_;
    const QString path = WriteTask(QStringLiteral("t.zdn"), kindMarker == playertest::TestMarker()
                                                                ? TestBody(NoPassword(), TestQuestions)
                                                                : CheckBody(NoPassword(), CheckQuestions));
    // Many options are set together to make a sentence long enough to wrap. The check further down
    // insists on three separators, that is, at least four options.
    taskfile::TaskOptions options;
    options.shuffleQuestions = true;
    options.shuffleAnswers = true;
    options.askCount = 1;
    options.minutes = 2;
    options.severalAnswers = true;
    options.showReview = false;
    QList<QByteArray> lines = FileBytes(path).split('\n');
    lines[taskfile::GradeLineCount + taskfile::OptionsFillerLine] =
        QByteArray::fromStdString(taskfile::OptionsLine(options)) + '\r';
    QVERIFY(playertest::WriteBytes(path, lines.join('\n')));
    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("9"));

    // The clone can be laid out at other widths while the print window's document and preview stay
    // as they are. clone() hands over ownership, hence the unique_ptr.
    std::unique_ptr<QTextDocument> document(e.f9().Document.clone());
    QTextBlock block = document->begin();
    while (block.isValid() && !block.text().contains(QStringLiteral("время")))
        block = block.next();
    QVERIFY(block.isValid());
    const QString text = block.text();
    QVERIFY2(text.count(QStringLiteral("; ")) >= 3, qPrintable(text));
    QFontMetricsF metrics(block.charFormat().font());
    qreal widest = 0;
    QList<std::pair<qsizetype, qsizetype>> spans;  // where each option begins and ends
    // Cuts the sentence into half-open spans without their separators. In "aa; bbb" the first span
    // is 0 to 2; the next search starts at 4, finds no separator and takes the rest, 4 to 7.
    for (qsizetype from = 0; from < text.size();) {
        qsizetype end = text.indexOf(QStringLiteral("; "), from);
        if (end < 0)
            end = text.size();
        spans.append({from, end});
        // One character more than the span is measured, the semicolon, as it stays on the option's
        // line. For the last option mid() stops at the end of the text.
        widest = std::max(widest, metrics.horizontalAdvance(text.mid(from, end - from + 1)));
        from = end + 2;
    }
    // A document without a page width falls back to 800.
    const qreal page = e.f9().Document.pageSize().width() > 0 ? e.f9().Document.pageSize().width() : 800;
    int broken = 0;
    // The upper limit is at least 360 above the starting width, so the loop tries 52 widths or
    // more even on a narrow page. It starts above the widest option, since a narrower line would
    // have to break it.
    for (qreal width = widest + 40; width <= std::max(page, widest + 400); width += 7) {
        document->setTextWidth(width);
        document->documentLayout()->documentSize();  // lays it out
        const QTextLayout* layout = block.layout();
        QVERIFY(layout->lineCount() >= 1);
        broken += layout->lineCount() > 1;
        for (const auto& [from, end] : spans) {
            // The span's end is exclusive, so its last character is at end - 1. Both positions
            // have to fall on the same line of the layout.
            const QTextLine first = layout->lineForTextPosition(int(from));
            const QTextLine last = layout->lineForTextPosition(int(end - 1));
            QVERIFY2(first.lineNumber() == last.lineNumber(),
                     qPrintable(QStringLiteral("«%1» broken at width %2").arg(text.mid(from, end - from)).arg(width)));
        }
    }
    QVERIFY(broken > 0);  // the widths did break the sentence somewhere
}

void EditorPrintTest::printButtonPrintsTheSameText()
{
    LINUX_ONLY("pdftotext reads the PDF files");
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("t.zdn"), TestBody(NoPassword(), TestQuestions))));
    const QString printed = e.Path(QStringLiteral("printer.pdf"));
    // The starting value is deliberately not A4: the comparison below succeeds only if the dialog
    // was handed a printer already set to A4.
    int asked = 0;
    QPageSize::PageSizeId pageSize = QPageSize::Letter;
    // Stands in for the system's print dialog. It turns the printer's output into a file, which
    // can be read back, and returns true as if the user had confirmed.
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
    // The form feed among the fragments asks for a page break between the last answer and the key.
    PLAYER_STEP(CheckInOrder(PdfText(printed), {"1. Сколько будет 2 + 2?", "г) Тула", "\f", "Ключ ответов",
                                                "1 — б) 4", "2 — а) Москва", "1 — ниже 30 %"}));

    // The first printing left this file, so it has to go before its absence can mean anything. The
    // next answer sets up the same output but returns false, a cancelled dialog; had printing gone
    // on, the file would be back.
    QFile::remove(printed);
    e.printDialogAnswer = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return false;
    };
    Editor::Click(e.f9().Button1);
    QVERIFY(!QFile::exists(printed));
    QVERIFY(e.errors.isEmpty());
}

// A question longer than a line wraps and is printed whole; a test of 225
// questions prints every question and every key line.
void EditorPrintTest::longQuestionsWrapAndFullTestPrints()
{
    LINUX_ONLY("pdftotext reads the PDF files");
    Editor& e = *editor_;
    QList<playertest::TestQuestion> questions = playertest::NumberedTestQuestions(225);
    QString longText;
    for (int i = 1; i <= 40; ++i)
        longText += QStringLiteral("слово%1 ").arg(i);
    // The first question's text is replaced by forty numbered words, so that its start and its end
    // can be found separately.
    questions[0].text = longText.trimmed();
    PLAYER_STEP(Print(WriteTask(QStringLiteral("big.zdn"), TestBody(NoPassword(), questions))));
    const QString text = SavePdf();
    QVERIFY(e.errors.isEmpty());
    QStringList parts{"Тест, вопросов: 225", "1. слово1", "слово40", "а) Ответ 1.1"};
    for (int q = 2; q <= 225; ++q)
        parts << QStringLiteral("%1. Вопрос %1").arg(q);
    parts << QStringLiteral("Ключ ответов");
    // The correct answer moves through the four letters with the question's number. Question 6
    // gives (6 - 1) % 4 = 1, so its key line is "6 — б) Ответ 6.2"; question 225 is back at "а".
    for (int q = 1; q <= 225; ++q)
        parts << QStringLiteral("%1 — %2) Ответ %1.%3")
                     .arg(q)
                     .arg(QStringList{"а", "б", "в", "г"}[(q - 1) % 4])
                     .arg((q - 1) % 4 + 1);
    PLAYER_STEP(CheckInOrder(text, parts + Criteria));
    // A line break between the question's first word and its last one shows that it was wrapped.
    const qsizetype firstLine = text.indexOf(QStringLiteral("1. слово1"));
    QVERIFY(text.indexOf(QLatin1Char('\n'), firstLine) < text.indexOf(QStringLiteral("слово40")));
}

// Grade line 5's own threshold takes no part: below line 4's threshold is
// grade line 5's grade, as the result window decides.
void EditorPrintTest::criteriaAsTheResultWindowAppliesThem()
{
    LINUX_ONLY("pdftotext reads the PDF files");
    // The 10 in the last line must not turn up in the printout: 5 % and 20 % both fall under "1 —
    // ниже 25 %".
    const QStringList grades{"085 - 5", "060 - 4", "040 - 3", "025 - 2", "010 - 1"};
    PLAYER_STEP(Print(WriteTask(QStringLiteral("g.zdn"), CheckBody(NoPassword(), CheckQuestions), grades)));
    PLAYER_STEP(CheckInOrder(SavePdf(), {"Критерии оценивания", "5 — от 85 %", "4 — от 60 %", "3 — от 40 %",
                                         "2 — от 25 %", "1 — ниже 25 %"}));
}

// The rows with readable thresholds fit one rule. The first grade holds from its threshold up, the
// next three from their own up to that of the line above, the fifth below the fourth's threshold;
// where two overlap, the later line wins. With 90, 95 and 50 on top, 92 fits both the first and
// the third, so it gets a 3 and the 5 begins at 95. Grades that cannot be reached close the list
// as "не ставится".
void EditorPrintTest::criteriaAsTheResultWindowGrades_data()
{
    QTest::addColumn<QStringList>("grades");
    QTest::addColumn<QStringList>("criteria");

    QTest::newRow("the defaults") << playertest::DefaultGrades() << Criteria.mid(1);
    QTest::newRow("grade 4 above grade 5")
        << QStringList{"090 - 5", "095 - 4", "050 - 3", "030 - 2", "000 - 1"}
        << QStringList{"5 — от 95 %", "3 — от 50 до 95 %", "2 — от 30 до 50 %", "1 — ниже 30 %",
                       "4 — не ставится"};
    QTest::newRow("grade 5 at grade 3's threshold")
        << QStringList{"050 - 5", "070 - 4", "050 - 3", "030 - 2", "000 - 1"}
        << QStringList{"5 — от 70 %", "3 — от 50 до 70 %", "2 — от 30 до 50 %", "1 — ниже 30 %",
                       "4 — не ставится"};
    QTest::newRow("rising") << QStringList{"030 - 5", "050 - 4", "070 - 3", "090 - 2", "000 - 1"}
                            << QStringList{"5 — от 90 %", "1 — ниже 90 %", "4 — не ставится",
                                           "3 — не ставится", "2 — не ставится"};
    // Between equal thresholds nothing is left, as no percentage is at least 50 and below 50. The
    // first and the fifth line share the whole scale.
    QTest::newRow("all at 50") << QStringList{"050 - 5", "050 - 4", "050 - 3", "050 - 2", "050 - 1"}
                               << QStringList{"5 — от 50 %", "1 — ниже 50 %", "4 — не ставится",
                                              "3 — не ставится", "2 — не ставится"};
    QTest::newRow("all at 0") << QStringList{"000 - 5", "000 - 4", "000 - 3", "000 - 2", "000 - 1"}
                              << QStringList{"5 — при любом проценте", "4 — не ставится", "3 — не ставится",
                                             "2 — не ставится", "1 — не ставится"};
    QTest::newRow("not whole") << QStringList{"9,5 - 5", "7,5 - 4", "5,5 - 3", "2,5 - 2", "000 - 1"}
                               << QStringList{"5 — от 9,5 %", "4 — от 7,5 %", "3 — от 5,5 %", "2 — от 2,5 %",
                                              "1 — ниже 2,5 %"};
    // Percentages run from 0 to 100, so a threshold of 150 is out of reach. One of -10 is passed
    // by all of them, which turns the range into "ниже 50 %" and leaves nothing for the fifth
    // line.
    QTest::newRow("above 100 and below 0")
        << QStringList{"150 - 5", "100 - 4", "050 - 3", "-10 - 2", "000 - 1"}
        << QStringList{"4 — от 100 %", "3 — от 50 до 100 %", "2 — ниже 50 %", "5 — не ставится",
                       "1 — не ставится"};
    // A grade is printed as the text it is. An empty one gets the words "без оценки", which
    // PrintedOutcome() turns back into an empty string to match the panel.
    QTest::newRow("a letter and an empty grade")
        << QStringList{"090 - A", "070 - ", "050 - 3", "030 - 2", "000 - 1"}
        << QStringList{"A — от 90 %", "без оценки — от 70 %", "3 — от 50 %", "2 — от 30 %", "1 — ниже 30 %"};
    // One unreadable threshold replaces the whole table by a single sentence, since the result
    // window then reports an error at whatever percentage.
    QTest::newRow("line 2 not a number")
        << QStringList{"090 - 5", "abc - 4", "050 - 3", "030 - 2", "000 - 1"}
        << QStringList{"При любом проценте окно результата сообщает об ошибке «'abc' is not a valid "
                       "floating point value»: порог в строке оценки 2 — не число."};
    QTest::newRow("line 4 blank") << QStringList{"090 - 5", "070 - 4", "050 - 3", "", "000 - 1"}
                                  << QStringList{"При любом проценте окно результата сообщает об ошибке «'' "
                                                 "is not a valid floating point value»: порог в строке "
                                                 "оценки 4 — не число."};
}

// Every whole percentage and a few between, each graded by the player's
// result window, gets the grade the printed criteria give it.
void EditorPrintTest::criteriaAsTheResultWindowGrades()
{
    QFETCH(QStringList, grades);
    QFETCH(QStringList, criteria);
    // Set before the task is printed and the player made, because thresholds such as "9,5" and
    // percentages such as "91,67" carry a decimal comma. The default locale belongs to the whole
    // process, not to this test alone.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("g.zdn"), CheckBody(NoPassword(), CheckQuestions), grades)));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("9"));
    QVERIFY(e.errors.isEmpty());
    const QStringList printed = PrintedCriteria(e.f9().Document);
    QCOMPARE(printed, criteria);

    QStringList percentages;
    for (int percentage = 0; percentage <= 100; ++percentage)
        percentages << QString::number(percentage);
    // Many of these sit just beside a threshold used in the rows: 89,9999999999999 must still get
    // the grade below 90, and 9,4, 9,5 and 9,6 surround the 9,5 of the row with fractions.
    percentages << "91,67" << "66,6666666666667" << "33,3333333333333" << "94,9999999999999"
                << "89,9999999999999" << "49,99" << "9,4" << "9,5" << "9,6" << "7,49" << "2,4999" << "0,5"
                << "99,99";
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    playertest::Player player;
    for (const QString& percentage : percentages) {
        // The printed side gets the percentage as a number, the window gets it as text and reads
        // it itself.
        const QString said = PrintedOutcome(printed, russian.toDouble(percentage));
        const QString shown = ResultWindowOutcome(player, grades, percentage);
        QVERIFY2(said == shown, qPrintable(QStringLiteral("%1 %: printed «%2», the result window «%3»")
                                               .arg(percentage, said, shown)));
    }
}

void EditorPrintTest::criteriaOfThresholdsThatDoNotFallInThePdf()
{
    LINUX_ONLY("pdftotext reads the PDF files");
    const QStringList grades{"090 - 5", "095 - 4", "050 - 3", "030 - 2", "000 - 1"};
    PLAYER_STEP(Print(WriteTask(QStringLiteral("g.zdn"), TestBody(NoPassword(), TestQuestions), grades)));
    const QString text = SavePdf();
    QVERIFY(editor_->errors.isEmpty());
    PLAYER_STEP(CheckInOrder(text, {"Ключ ответов", "Критерии оценивания", "5 — от 95 %", "3 — от 50 до 95 %",
                                    "2 — от 30 до 50 %", "1 — ниже 30 %", "4 — не ставится"}));
    // The first line's threshold of 90 decides nothing here, as the 5 begins at 95, so it must not
    // be printed. Spaces are dropped on both sides because extraction from a PDF need not keep
    // them as they were.
    QVERIFY(!WithoutSpaces(text).contains(WithoutSpaces(QStringLiteral("от 90 %"))));
}

// Unchecked, the check box leaves the key and the criteria out and puts a
// line for the student's name on the first page; the preview follows it.
void EditorPrintTest::studentCopyHasNoKey()
{
    LINUX_ONLY("pdftotext reads the PDF files");
    Editor& e = *editor_;
    // Forty questions fill more than one page, so the page count can fall when the key goes and
    // still be at least 2.
    PLAYER_STEP(Print(WriteTask(QStringLiteral("задание.zdn"),
                                TestBody(NoPassword(), playertest::NumberedTestQuestions(40)))));
    QCheckBox* withKey = Captioned<QCheckBox>(&e.f9(), QStringLiteral("С ключом ответов"));
    QVERIFY(withKey);
    QVERIFY(withKey->isChecked());
    const QString nameLine = QStringLiteral("Фамилия, имя: ____________  Класс: ______");
    const int pagesWithKey = e.f9().PrintPreview1->pageCount();
    QVERIFY(!e.f9().Document.toPlainText().contains(QStringLiteral("Фамилия")));

    // Key presses go to the active window, so the test waits for it before it reaches the box by
    // Tab and toggles it with Space.
    QVERIFY(QTest::qWaitForWindowActive(&e.f9()));
    PLAYER_STEP(TabTo(withKey));
    Press(Qt::Key_Space);
    QVERIFY(!withKey->isChecked());
    const QStringList lines = e.f9().Document.toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.count(nameLine), 1);
    QCOMPARE(lines.indexOf(nameLine), 2);  // under the file name and the kind
    QVERIFY(!lines.contains(QStringLiteral("Ключ ответов")));
    QVERIFY(!lines.contains(QStringLiteral("Критерии оценивания")));
    const int pagesWithoutKey = e.f9().PrintPreview1->pageCount();
    QVERIFY2(pagesWithoutKey < pagesWithKey && pagesWithoutKey >= 2,
             qPrintable(QStringLiteral("%1, %2").arg(pagesWithKey).arg(pagesWithoutKey)));

    const QString text = SavePdf();
    QVERIFY(e.errors.isEmpty());
    const QStringList pages = text.split(QLatin1Char('\f'));
    PLAYER_STEP(CheckInOrder(pages[0], {"задание.zdn", "Тест, вопросов: 40", nameLine, "1. Вопрос 1"}));
    PLAYER_STEP(CheckInOrder(text, {"40. Вопрос 40", "г) Ответ 40.4"}));
    // The line for the name stands once in the whole copy and is not repeated at the head of
    // further pages.
    QCOMPARE(WithoutSpaces(text).count(WithoutSpaces(nameLine)), 1);
    // One fragment from each part that has to be gone: both headings, the first key line and the
    // end of the last criterion.
    for (const QString& keyText : {QStringLiteral("Ключ ответов"), QStringLiteral("Критерии оценивания"),
                                   QStringLiteral("1 — а) Ответ 1.1"), QStringLiteral("ниже 30 %")})
        QVERIFY2(!WithoutSpaces(text).contains(WithoutSpaces(keyText)), qPrintable(keyText));

    // A click puts the key back, and the name line goes.
    Editor::Click(withKey);
    QVERIFY(withKey->isChecked());
    QCOMPARE(e.f9().PrintPreview1->pageCount(), pagesWithKey);
    QVERIFY(e.f9().Document.toPlainText().contains(QStringLiteral("Ключ ответов")));
    QVERIFY(!e.f9().Document.toPlainText().contains(QStringLiteral("Фамилия")));
}

QTEST_MAIN(EditorPrintTest)
#include "tst_editorprint.moc"
