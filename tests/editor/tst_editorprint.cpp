// Tests of "Файл" / "Печать…": the print window shows a saved task in
// readable form; its PDF (saved or printed) holds every question, answer,
// the answer key and the criteria as text, in order; a password-protected
// file asks for its password first. The printed criteria say what the
// player's result window grades; a student copy leaves the key out.
#include "EditorHarness.h"
#include "LinuxOnly.h"
#include "TaskOptions.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressBar>
#include <QStackedWidget>
#include <QScrollBar>
#include <QStandardPaths>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

using namespace editortest;
using playertest::CheckBody;
using playertest::PressWithEnter;
using playertest::Press;
using playertest::TabTo;
using playertest::TestBody;

namespace {

// The text of a PDF file as pdftotext reads it; pages end with a form feed.
QString PdfText(const QString& path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        qFatal("pdftotext (poppler-utils) is needed to read the PDF files");
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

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
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("«%1» missing after position %2 in:\n%3")
                                         .arg(part).arg(from).arg(text)));
        from = at + part.size();
    }
}

const QList<playertest::TestQuestion> TestQuestions{
    {QStringLiteral("Сколько будет 2 + 2?"), {"3", "4", "5", "22"}, 1},
    {QStringLiteral("Столица\r\nРоссии?"), {"Москва", "Тверь", "Омск", "Тула"}, 0}};

const QList<playertest::CheckQuestion> CheckQuestions{
    {QStringLiteral("Самая большая планета?"), QStringLiteral("Юпитер")},
    {QStringLiteral("Сколько ног у паука?"), QStringLiteral("8")}};

const QStringList Criteria{QStringLiteral("Критерии оценивания"), QStringLiteral("5 — от 90 %"),
                           QStringLiteral("4 — от 70 %"),         QStringLiteral("3 — от 50 %"),
                           QStringLiteral("2 — от 30 %"),         QStringLiteral("1 — ниже 30 %")};

// The control of `window` captioned `caption`, for a screen reader too.
template <class Control>
Control* Captioned(QWidget* window, const QString& caption)
{
    for (Control* control : window->findChildren<Control*>())
        if (control->text() == caption) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            if (accessible && accessible->text(QAccessible::Name) == caption)
                return control;
        }
    return nullptr;
}

// The lines after the heading "Критерии оценивания" of the print window's
// document, the one its preview shows and its PDF holds.
QStringList PrintedCriteria(const QTextDocument& document)
{
    const QStringList lines = document.toPlainText().split(QLatin1Char('\n'));
    const qsizetype heading = lines.indexOf(QStringLiteral("Критерии оценивания"));
    return heading < 0 ? QStringList() : lines.mid(heading + 1);
}

// Whether `percentage` is in a printed range: "от 50 %", "от 50 до 95 %",
// "ниже 30 %", "при любом проценте", "не ставится". Numbers are written with
// a decimal comma.
std::optional<bool> InPrintedRange(const QString& range, double percentage)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    static const QRegularExpression between(QStringLiteral("^от (\\S+) до (\\S+) %$"));
    static const QRegularExpression from(QStringLiteral("^от (\\S+) %$"));
    static const QRegularExpression below(QStringLiteral("^ниже (\\S+) %$"));
    bool ok = true;
    const auto number = [&](const QString& text) {
        bool parsed = false;
        const double value = russian.toDouble(text, &parsed);
        ok = ok && parsed;
        return value;
    };
    std::optional<bool> inside;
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
    return ok ? inside : std::nullopt;
}

// What the printed criteria say the result window does with `percentage`:
// the first line whose range holds it, read from the top; its grade ("без
// оценки" is an empty panel), or "error: " and the error box text.
QString PrintedOutcome(const QStringList& criteria, double percentage)
{
    static const QRegularExpression error(
        QStringLiteral("^(.+) окно результата сообщает об ошибке «(.+)»: порог в строке оценки [1-4] — не число\\.$"));
    for (const QString& line : criteria) {
        if (const QRegularExpressionMatch match = error.match(line); match.hasMatch()) {
            const QString range = match.captured(1);
            const std::optional<bool> inside = InPrintedRange(range.left(1).toLower() + range.mid(1), percentage);
            if (!inside)
                return QStringLiteral("unreadable: ") + line;
            if (*inside)
                return QStringLiteral("error: ") + match.captured(2);
            continue;
        }
        const qsizetype dash = line.indexOf(QStringLiteral(" — "));
        const std::optional<bool> inside = dash < 0 ? std::nullopt : InPrintedRange(line.mid(dash + 3), percentage);
        if (!inside)
            return QStringLiteral("unreadable: ") + line;
        if (*inside) {
            const QString grade = line.left(dash);
            return grade == QStringLiteral("без оценки") ? QString() : grade;
        }
    }
    return QStringLiteral("no line for this percentage");
}

// What the player's result window does with `percentageText` under these
// grade lines: the grade its panel shows, or "error: " and the error box
// text when it shows one.
QString ResultWindowOutcome(playertest::Player& player, const QStringList& grades, const QString& percentageText)
{
    auto& result = player.f5();
    result.hide();
    result.Label12.Caption = grades.value(0);
    result.Label11.Caption = grades.value(1);
    result.Label10.Caption = grades.value(2);
    result.Label9.Caption = grades.value(3);
    result.Label8.Caption = grades.value(4);
    result.Label3->setText(percentageText);
    result.Panel1->setText(QStringLiteral("?"));
    player.errors.clear();
    result.show();
    if (!player.errors.isEmpty())
        return QStringLiteral("error: ") + player.errors.join(QLatin1Char('|'));
    return result.Panel1->text();
}

}  // namespace

class EditorPrintTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printWindowAtStart();
    void savedPdfHoldsTheTaskAndItsKey_data();
    void savedPdfHoldsTheTaskAndItsKey();
    void optionsAreListedUnderTheKind_data();
    void optionsAreListedUnderTheKind();
    void eachOptionStaysOnItsLine_data();
    void eachOptionStaysOnItsLine();
    void printButtonPrintsTheSameText();
    void saveDialogAddsTheExtension();
    void savePdfAsksBeforeReplacing_data();
    void savePdfAsksBeforeReplacing();
    void plantedLinkIsNotFollowed();
    void passwordComesFirst();
    void wrongPasswordPrintsNothing();
    void longQuestionsWrapAndFullTestPrints();
    void criteriaAsTheResultWindowAppliesThem();
    void criteriaAsTheResultWindowGrades_data();
    void criteriaAsTheResultWindowGrades();
    void criteriaOfThresholdsThatDoNotFallInThePdf();
    void studentCopyHasNoKey();
    void zoomAndPagesByKeysAndButtons();
    void saveDialogSuggestsTheTaskFileName();
    void closeBoxAndEscapeReturnToTheMainWindow_data();
    void closeBoxAndEscapeReturnToTheMainWindow();
    void printWindowFitsA1024By768Screen();
    void wayBackFromThePasswordWindow_data();
    void wayBackFromThePasswordWindow();
    void passwordWindowForOpenHasNoWayBack();
    void missingFileShowsTheErrorBox();
    void largeTaskLaysOutInSteps();
    void largeTaskCancelled_data();
    void largeTaskCancelled();
    void tooLargeTaskIsRefused_data();
    void tooLargeTaskIsRefused();
    void cancelledOpenAfterPrintingKeepsToItsOwnName_data();
    void cancelledOpenAfterPrintingKeepsToItsOwnName();

private:
    QString WriteTask(const QString& name, const QStringList& body,
                      const QStringList& grades = playertest::DefaultGrades());
    void Print(const QString& path);
    QString SavePdf();

    std::unique_ptr<Editor> editor_;
    QLocale savedLocale_;
};

void EditorPrintTest::init()
{
    savedLocale_ = QLocale();
    editor_ = std::make_unique<Editor>();
}

void EditorPrintTest::cleanup()
{
    editor_.reset();
    QLocale::setDefault(savedLocale_);
}

QString EditorPrintTest::WriteTask(const QString& name, const QStringList& body, const QStringList& grades)
{
    const QString path = editor_->Path(name);
    playertest::WriteTaskFile(path, body, grades);
    return path;
}

// "Файл" / "Печать…" by its shortcut, the open dialog choosing `path`.
void EditorPrintTest::Print(const QString& path)
{
    editor_->dialogAnswer = path;
    QVERIFY(QTest::qWaitForWindowActive(&editor_->f1()));
    QTest::keyClick(&editor_->f1(), Qt::Key_P, Qt::ControlModifier);
}

// "Сохранить PDF…" into a new file; its text.
QString EditorPrintTest::SavePdf()
{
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
    QTest::newRow("test") << TestBody(NoPassword(), TestQuestions)
                          << QStringList{"Тест, вопросов: 2", "1. Сколько будет 2 + 2?", "а) 3", "б) 4",
                                         "в) 5", "г) 22", "2. Столица", "России?", "а) Москва",
                                         "б) Тверь", "в) Омск", "г) Тула"}
                          << QStringList{"1 — б) 4", "2 — а) Москва"};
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
    QCOMPARE(e.VisibleWindows(), QStringLiteral("9"));
    QVERIFY(e.errors.isEmpty());
    QCOMPARE(e.f9().PrintPreview1->pageCount(), 2);

    const QString text = SavePdf();
    QVERIFY(e.errors.isEmpty());
    const QStringList pages = text.split(QLatin1Char('\f'));
    QVERIFY2(pages.size() >= 2, qPrintable(text));
    PLAYER_STEP(CheckInOrder(pages[0], QStringList{"задание.zdn"} + questions));
    QVERIFY(!pages[0].contains(QStringLiteral("Ключ ответов")));
    QVERIFY(!pages[0].contains(QStringLiteral("Правильный ответ")));
    PLAYER_STEP(CheckInOrder(pages[1], QStringList{"Ключ ответов"} + key + Criteria));
    for (int page = 0; page < 2; ++page)  // each page's number at its foot
        QCOMPARE(pages[page].trimmed().split(QLatin1Char('\n')).last(), QString::number(page + 1));

    Editor::Click(e.f9().Button3);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.program->Ended());
}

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
    if (!withKey)
        Editor::Click(e.f9().CheckBox1);
    const QString text = SavePdf();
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
    for (qsizetype from = 0; from < text.size();) {
        qsizetype end = text.indexOf(QStringLiteral("; "), from);
        if (end < 0)
            end = text.size();
        spans.append({from, end});
        widest = std::max(widest, metrics.horizontalAdvance(text.mid(from, end - from + 1)));
        from = end + 2;
    }
    const qreal page = e.f9().Document.pageSize().width() > 0 ? e.f9().Document.pageSize().width() : 800;
    int broken = 0;
    for (qreal width = widest + 40; width <= std::max(page, widest + 400); width += 7) {
        document->setTextWidth(width);
        document->documentLayout()->documentSize();  // lays it out
        const QTextLayout* layout = block.layout();
        QVERIFY(layout->lineCount() >= 1);
        broken += layout->lineCount() > 1;
        for (const auto& [from, end] : spans) {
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
    int asked = 0;
    QPageSize::PageSizeId pageSize = QPageSize::Letter;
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
    PLAYER_STEP(CheckInOrder(PdfText(printed), {"1. Сколько будет 2 + 2?", "г) Тула", "\f", "Ключ ответов",
                                                "1 — б) 4", "2 — а) Москва", "1 — ниже 30 %"}));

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

void EditorPrintTest::saveDialogAddsTheExtension()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("c.zdn"), CheckBody(NoPassword(), CheckQuestions))));
    QCOMPARE(e.requests.last().filter, QStringLiteral("Файлы Ломпара (.zdn) (*.zdn)"));
    e.dialogAnswer = e.Path(QStringLiteral("ключ"));
    Editor::Click(e.f9().Button2);
    const platform::FileDialogRequest& request = e.requests.last();
    QCOMPARE(request.kind, platform::FileDialogRequest::Kind::Save);
    QCOMPARE(request.title, QStringLiteral("Сохранить PDF"));
    QCOMPARE(request.filter, QStringLiteral("PDF (*.pdf)"));
    QVERIFY(FileBytes(e.Path(QStringLiteral("ключ.pdf"))).startsWith("%PDF-"));
    QVERIFY(!QFile::exists(e.Path(QStringLiteral("ключ"))));

    e.dialogAnswer.reset();  // cancelled: nothing written
    Editor::Click(e.f9().Button2);
    QCOMPARE(QDir(e.folder.path()).entryList(QDir::Files).size(), 2);
}

// A PDF saved over a file asks first, and a name that is a link is named
// with the file it leads to; "Нет" goes back to the dialog, whose cancel
// writes nothing.
void EditorPrintTest::savePdfAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("replace");
    QTest::newRow("file, Да") << false << true;
    QTest::newRow("file, Нет") << false << false;
    QTest::newRow("link into another folder, Да") << true << true;
    QTest::newRow("link into another folder, Нет") << true << false;
}

void EditorPrintTest::savePdfAsksBeforeReplacing()
{
    QFETCH(bool, link);
    QFETCH(bool, replace);
    if (link)
        LINUX_ONLY("symbolic links, which only an administrator makes on Windows");
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("контрольная.zdn"), TestBody(NoPassword(), TestQuestions))));
    QVERIFY(QDir().mkpath(e.Path(QStringLiteral("Документы"))));
    const QString grades = QDir(e.Path(QStringLiteral("Документы"))).canonicalPath() + QStringLiteral("/оценки.txt");
    const QString chosen = e.Path(QStringLiteral("контрольная.pdf"));
    QVERIFY(playertest::WriteBytes(link ? grades : chosen, "5 5 4"));
    if (link)
        QVERIFY(QFile::link(QStringLiteral("Документы/оценки.txt"), chosen));
    int asked = 0;
    platform::SetFileDialogHook([&](const platform::FileDialogRequest& request) {
        e.requests.append(request);
        return ++asked == 1 ? std::optional<QString>(chosen) : std::nullopt;
    });
    e.questionAnswer = replace;
    Editor::Click(e.f9().Button2);
    QCOMPARE(e.questions,
             QStringList{link ? QStringLiteral("Печать задания: «контрольная.pdf» — ссылка на файл «%1». "
                                               "Заменить этот файл?").arg(grades)
                              : QStringLiteral("Печать задания: Файл «контрольная.pdf» уже существует. "
                                               "Заменить его?")});
    QCOMPARE(asked, replace ? 1 : 2);
    QCOMPARE(e.requests.last().fileName, chosen);
    QCOMPARE(FileBytes(link ? grades : chosen).startsWith("%PDF-"), replace);
    QCOMPARE(QFileInfo(chosen).isSymLink(), link);
    QVERIFY(e.errors.isEmpty());
    // A new name is not asked about.
    e.questions.clear();
    e.dialogAnswer = e.Path(QStringLiteral("новый"));
    platform::SetFileDialogHook([&](const platform::FileDialogRequest&) { return e.dialogAnswer; });
    Editor::Click(e.f9().Button2);
    QCOMPARE(e.questions, QStringList());
    QVERIFY(FileBytes(e.Path(QStringLiteral("новый.pdf"))).startsWith("%PDF-"));
}

// Another account planted a link under the suggested name in a sticky class
// folder: it is not followed, whatever the answer would be, and the file
// it leads to stays as it was.
void EditorPrintTest::plantedLinkIsNotFollowed()
{
#ifdef _WIN32
    LINUX_ONLY("POSIX owners and sticky folders, the kernel's guard of planted links");
#else
    if (::geteuid() != 0)
        QSKIP("needs root to give a link to another account");
    Editor& e = *editor_;
    const QString classFolder = e.Path(QStringLiteral("класс"));
    QVERIFY(QDir().mkpath(classFolder));
    QVERIFY(::chmod(QFile::encodeName(classFolder).constData(), 01777) == 0);
    const QString grades = e.Path(QStringLiteral("оценки.txt"));
    QVERIFY(playertest::WriteBytes(grades, "5 5 4"));
    const QString task = classFolder + QStringLiteral("/контрольная.zdn");
    playertest::WriteTaskFile(task, TestBody(NoPassword(), TestQuestions), playertest::DefaultGrades());
    const QString planted = classFolder + QStringLiteral("/контрольная.pdf");
    QVERIFY(QFile::link(grades, planted));
    QVERIFY(::lchown(QFile::encodeName(planted).constData(), 65534, 65534) == 0);
    PLAYER_STEP(Print(task));
    e.dialogAnswer = e.requests.size() > 0 ? std::optional<QString>(planted) : std::nullopt;
    Editor::Click(e.f9().Button2);
    QCOMPARE(e.requests.last().fileName, planted);
    QCOMPARE(e.errors, QStringList{QStringLiteral("File access denied")});
    QCOMPARE(e.questions, QStringList());
    QCOMPARE(FileBytes(grades), QByteArray("5 5 4"));
    QVERIFY(QFileInfo(planted).isSymLink());
    QVERIFY(e.f9().isVisible());
#endif
}

// The password window asks first; after printing, the editor goes on, and
// the same window asks again for "Открыть" with nothing left of before.
void EditorPrintTest::passwordComesFirst()
{
    LINUX_ONLY("pdftotext reads the PDF files");
    Editor& e = *editor_;
    const QString path = WriteTask(QStringLiteral("p.zdn"), CheckBody(QStringLiteral("Тайна"), CheckQuestions));
    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
    QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("9"));
    PLAYER_STEP(CheckInOrder(SavePdf(), {"1. Самая большая планета?", "1 — Юпитер"}));
    Editor::Click(e.f9().Button3);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));

    e.dialogAnswer = path;
    e.f1().N6->trigger();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QCOMPARE(e.f8().Edit1->text(), QString());
    QVERIFY(!e.f8().Button1->isVisible());
    TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
    QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("6"));
    QCOMPARE(e.f6().Row(6), QStringLiteral("Тайна"));
    QVERIFY(e.errors.isEmpty());
}

void EditorPrintTest::wrongPasswordPrintsNothing()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("p.zdn"), TestBody(QStringLiteral("Тайна"), TestQuestions))));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    TypeText(e.f8().Edit1, QStringLiteral("тайна"));
    QVERIFY(e.f8().Timer1.isActive());
    QTRY_VERIFY(!e.f8().Timer1.isActive());  // the match timer has looked and let nothing through
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QCOMPARE(e.f9().Document.toPlainText(), QString());
    e.f8().close();  // closing the password window ends the editor, as for "Открыть"
    QVERIFY(e.program->Ended());
    QCOMPARE(e.VisibleWindows(), QString());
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
    questions[0].text = longText.trimmed();
    PLAYER_STEP(Print(WriteTask(QStringLiteral("big.zdn"), TestBody(NoPassword(), questions))));
    const QString text = SavePdf();
    QVERIFY(e.errors.isEmpty());
    QStringList parts{"Тест, вопросов: 225", "1. слово1", "слово40", "а) Ответ 1.1"};
    for (int q = 2; q <= 225; ++q)
        parts << QStringLiteral("%1. Вопрос %1").arg(q);
    parts << QStringLiteral("Ключ ответов");
    for (int q = 1; q <= 225; ++q)
        parts << QStringLiteral("%1 — %2) Ответ %1.%3")
                     .arg(q)
                     .arg(QStringList{"а", "б", "в", "г"}[(q - 1) % 4])
                     .arg((q - 1) % 4 + 1);
    PLAYER_STEP(CheckInOrder(text, parts + Criteria));
    const qsizetype firstLine = text.indexOf(QStringLiteral("1. слово1"));
    QVERIFY(text.indexOf(QLatin1Char('\n'), firstLine) < text.indexOf(QStringLiteral("слово40")));
}

// Grade line 5's own threshold takes no part: below line 4's threshold is
// grade line 5's grade, as the result window decides.
void EditorPrintTest::criteriaAsTheResultWindowAppliesThem()
{
    LINUX_ONLY("pdftotext reads the PDF files");
    const QStringList grades{"085 - 5", "060 - 4", "040 - 3", "025 - 2", "010 - 1"};
    PLAYER_STEP(Print(WriteTask(QStringLiteral("g.zdn"), CheckBody(NoPassword(), CheckQuestions), grades)));
    PLAYER_STEP(CheckInOrder(SavePdf(), {"Критерии оценивания", "5 — от 85 %", "4 — от 60 %", "3 — от 40 %",
                                         "2 — от 25 %", "1 — ниже 25 %"}));
}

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
    QTest::newRow("all at 50") << QStringList{"050 - 5", "050 - 4", "050 - 3", "050 - 2", "050 - 1"}
                               << QStringList{"5 — от 50 %", "1 — ниже 50 %", "4 — не ставится",
                                              "3 — не ставится", "2 — не ставится"};
    QTest::newRow("all at 0") << QStringList{"000 - 5", "000 - 4", "000 - 3", "000 - 2", "000 - 1"}
                              << QStringList{"5 — при любом проценте", "4 — не ставится", "3 — не ставится",
                                             "2 — не ставится", "1 — не ставится"};
    QTest::newRow("not whole") << QStringList{"9,5 - 5", "7,5 - 4", "5,5 - 3", "2,5 - 2", "000 - 1"}
                               << QStringList{"5 — от 9,5 %", "4 — от 7,5 %", "3 — от 5,5 %", "2 — от 2,5 %",
                                              "1 — ниже 2,5 %"};
    QTest::newRow("above 100 and below 0")
        << QStringList{"150 - 5", "100 - 4", "050 - 3", "-10 - 2", "000 - 1"}
        << QStringList{"4 — от 100 %", "3 — от 50 до 100 %", "2 — ниже 50 %", "5 — не ставится",
                       "1 — не ставится"};
    QTest::newRow("a letter and an empty grade")
        << QStringList{"090 - A", "070 - ", "050 - 3", "030 - 2", "000 - 1"}
        << QStringList{"A — от 90 %", "без оценки — от 70 %", "3 — от 50 %", "2 — от 30 %", "1 — ниже 30 %"};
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
    percentages << "91,67" << "66,6666666666667" << "33,3333333333333" << "94,9999999999999"
                << "89,9999999999999" << "49,99" << "9,4" << "9,5" << "9,6" << "7,49" << "2,4999" << "0,5"
                << "99,99";
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    playertest::Player player;
    for (const QString& percentage : percentages) {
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
    QVERIFY(!WithoutSpaces(text).contains(WithoutSpaces(QStringLiteral("от 90 %"))));
}

// Unchecked, the check box leaves the key and the criteria out and puts a
// line for the student's name on the first page; the preview follows it.
void EditorPrintTest::studentCopyHasNoKey()
{
    LINUX_ONLY("pdftotext reads the PDF files");
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("задание.zdn"),
                                TestBody(NoPassword(), playertest::NumberedTestQuestions(40)))));
    QCheckBox* withKey = Captioned<QCheckBox>(&e.f9(), QStringLiteral("С ключом ответов"));
    QVERIFY(withKey);
    QVERIFY(withKey->isChecked());
    const QString nameLine = QStringLiteral("Фамилия, имя: ____________  Класс: ______");
    const int pagesWithKey = e.f9().PrintPreview1->pageCount();
    QVERIFY(!e.f9().Document.toPlainText().contains(QStringLiteral("Фамилия")));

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
    QCOMPARE(WithoutSpaces(text).count(WithoutSpaces(nameLine)), 1);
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

void EditorPrintTest::zoomAndPagesByKeysAndButtons()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("big.zdn"),
                                TestBody(NoPassword(), playertest::NumberedTestQuestions(60)))));
    QVERIFY(QTest::qWaitForWindowActive(&e.f9()));
    QPrintPreviewWidget* preview = e.f9().PrintPreview1;
    const int pages = preview->pageCount();
    QVERIFY(pages >= 3);

    // Each button is named by its caption and tells its key.
    const QList<std::pair<QString, QString>> buttons{{"Увеличить", "Ctrl++"},
                                                     {"Уменьшить", "Ctrl+-"},
                                                     {"По ширине", "Ctrl+0"},
                                                     {"Предыдущая", "Page Up"},
                                                     {"Следующая", "Page Down"}};
    for (const auto& [caption, key] : buttons) {
        QPushButton* button = Captioned<QPushButton>(&e.f9(), caption);
        QVERIFY2(button && button->isVisible(), qPrintable(caption));
        QVERIFY2(button->toolTip().contains(key), qPrintable(button->toolTip()));
    }
    QPushButton* zoomIn = Captioned<QPushButton>(&e.f9(), QStringLiteral("Увеличить"));
    QPushButton* zoomOut = Captioned<QPushButton>(&e.f9(), QStringLiteral("Уменьшить"));
    QPushButton* fit = Captioned<QPushButton>(&e.f9(), QStringLiteral("По ширине"));
    QPushButton* previous = Captioned<QPushButton>(&e.f9(), QStringLiteral("Предыдущая"));
    QPushButton* next = Captioned<QPushButton>(&e.f9(), QStringLiteral("Следующая"));
    const auto pageShown = [&] { return QStringLiteral("Страница %1 из %2").arg(preview->currentPage()).arg(pages); };
    const auto pageLabel = [&] {
        QLabel* label = Captioned<QLabel>(&e.f9(), pageShown());
        return label && label->isVisible();
    };

    QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    const qreal fitted = preview->zoomFactor();
    Press(Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(preview->zoomFactor() > fitted);
    Press(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    QCOMPARE(preview->zoomFactor(), fitted);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(preview->zoomFactor() < fitted);
    Press(Qt::Key_Equal, Qt::ControlModifier);  // the key "+" is on, without Shift
    QCOMPARE(preview->zoomFactor(), fitted);
    Editor::Click(zoomIn);
    Editor::Click(zoomIn);
    QVERIFY(preview->zoomFactor() > fitted);
    Editor::Click(fit);
    QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    QCOMPARE(preview->zoomFactor(), fitted);
    Editor::Click(zoomOut);
    QVERIFY(preview->zoomFactor() < fitted);
    Press(Qt::Key_0, Qt::ControlModifier);

    QCOMPARE(preview->currentPage(), 1);
    QVERIFY(pageLabel());
    Press(Qt::Key_PageUp);
    QCOMPARE(preview->currentPage(), 1);
    Press(Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), 2);
    QVERIFY(pageLabel());
    preview->setFocus();  // the keys work wherever the focus is
    Press(Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), 3);
    Press(Qt::Key_PageUp);
    QCOMPARE(preview->currentPage(), 2);
    Editor::Click(next);
    QCOMPARE(preview->currentPage(), 3);
    QVERIFY(pageLabel());
    Editor::Click(previous);
    Editor::Click(previous);
    QCOMPARE(preview->currentPage(), 1);
    for (int page = 1; page < pages + 2; ++page)
        Press(Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), pages);
    QVERIFY(pageLabel());

    // A new document, the students' copy, is read from the top of its first
    // page; so is the first page after Page Up from anywhere on it.
    QScrollBar* scroll = preview->findChild<QAbstractScrollArea*>()->verticalScrollBar();
    QVERIFY(scroll->value() > scroll->minimum());
    Editor::Click(e.f9().CheckBox1);
    QCOMPARE(preview->currentPage(), 1);
    QCOMPARE(scroll->value(), scroll->minimum());
    scroll->setValue(scroll->minimum() + (scroll->maximum() - scroll->minimum()) / 20 + 1);
    QCOMPARE(preview->currentPage(), 1);
    Press(Qt::Key_PageUp);
    QCOMPARE(scroll->value(), scroll->minimum());
    QVERIFY(e.errors.isEmpty());
}

// The task file's name with ".pdf", in the task file's folder, every time.
void EditorPrintTest::saveDialogSuggestsTheTaskFileName()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("8.класс.zdn"), TestBody(NoPassword(), TestQuestions))));
    e.dialogAnswer = e.Path(QStringLiteral("другое.pdf"));
    Editor::Click(e.f9().Button2);
    QCOMPARE(e.requests.last().kind, platform::FileDialogRequest::Kind::Save);
    QCOMPARE(e.requests.last().fileName, e.Path(QStringLiteral("8.класс.pdf")));
    QVERIFY(FileBytes(e.Path(QStringLiteral("другое.pdf"))).startsWith("%PDF-"));
    e.dialogAnswer.reset();
    Editor::Click(e.f9().Button2);
    QCOMPARE(e.requests.last().fileName, e.Path(QStringLiteral("8.класс.pdf")));

    Editor::Click(e.f9().Button3);
    PLAYER_STEP(Print(WriteTask(QStringLiteral("без расширения"), TestBody(NoPassword(), TestQuestions))));
    Editor::Click(e.f9().Button2);
    QCOMPARE(e.requests.last().fileName, e.Path(QStringLiteral("без расширения.pdf")));
}

void EditorPrintTest::closeBoxAndEscapeReturnToTheMainWindow_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close box") << "close box";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Escape in the preview") << "Escape in the preview";
    QTest::newRow("Закрыть by Enter") << "Закрыть";
}

void EditorPrintTest::closeBoxAndEscapeReturnToTheMainWindow()
{
    QFETCH(QString, way);
    Editor& e = *editor_;
    const QString path = WriteTask(QStringLiteral("t.zdn"), TestBody(NoPassword(), TestQuestions));
    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("9"));
    QVERIFY(QTest::qWaitForWindowActive(&e.f9()));
    if (way == QStringLiteral("close box")) {
        e.f9().close();
    } else if (way == QStringLiteral("Закрыть")) {
        PLAYER_STEP(PressWithEnter(&e.f9(), QStringLiteral("Закрыть")));
    } else {
        if (way == QStringLiteral("Escape in the preview"))
            e.f9().PrintPreview1->setFocus();
        Press(Qt::Key_Escape);
    }
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.program->Ended());
    QVERIFY(e.errors.isEmpty());

    PLAYER_STEP(Print(path));  // and it opens again
    QCOMPARE(e.VisibleWindows(), QStringLiteral("9"));
}

void EditorPrintTest::printWindowFitsA1024By768Screen()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("t.zdn"), TestBody(NoPassword(), TestQuestions))));
    QVERIFY(QTest::qWaitForWindowExposed(&e.f9()));
    const QRect screen(0, 0, 1024, 768);
    QVERIFY2(e.f9().frameGeometry().width() <= screen.width() && e.f9().frameGeometry().height() <= screen.height(),
             qPrintable(QStringLiteral("%1×%2").arg(e.f9().frameGeometry().width()).arg(e.f9().frameGeometry().height())));
    QVERIFY(e.f9().minimumSizeHint().width() <= screen.width());
    QVERIFY(e.f9().minimumSizeHint().height() <= screen.height());
}

void EditorPrintTest::wayBackFromThePasswordWindow_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Отмена") << "Отмена";
    QTest::newRow("Отмена by Enter") << "Отмена by Enter";
}

// After a wrong password, Escape or "Отмена" returns to the main window; the
// next "Печать…" asks again from the start.
void EditorPrintTest::wayBackFromThePasswordWindow()
{
    QFETCH(QString, way);
    Editor& e = *editor_;
    const QString path = WriteTask(QStringLiteral("p.zdn"), TestBody(QStringLiteral("Тайна"), TestQuestions));
    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QVERIFY(QTest::qWaitForWindowActive(&e.f8()));
    QPushButton* cancel = Captioned<QPushButton>(&e.f8(), QStringLiteral("Отмена"));
    QVERIFY(cancel && cancel->isVisible());
    TypeText(e.f8().Edit1, QStringLiteral("тайна"));
    QTRY_VERIFY(!e.f8().Timer1.isActive());
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    if (way == QStringLiteral("Escape"))
        QTest::keyClick(e.f8().Edit1, Qt::Key_Escape);
    else if (way == QStringLiteral("Отмена"))
        Editor::Click(cancel);
    else
        PLAYER_STEP(PressWithEnter(&e.f8(), QStringLiteral("Отмена")));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.program->Ended());
    QCOMPARE(e.f9().Document.toPlainText(), QString());
    QVERIFY(e.errors.isEmpty());

    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QCOMPARE(e.f8().Edit1->text(), QString());
    QVERIFY(!e.f8().Button1->isVisible());
    TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
    QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("9"));
    QVERIFY(e.f9().Document.toPlainText().contains(QStringLiteral("Ключ ответов")));
}

// "Открыть" asks in the same window as before: no button shows until the
// password has been typed, and Escape is typed like any other character.
void EditorPrintTest::passwordWindowForOpenHasNoWayBack()
{
    Editor& e = *editor_;
    const QString path = WriteTask(QStringLiteral("p.zdn"), CheckBody(QStringLiteral("Тайна"), CheckQuestions));
    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QVERIFY(QTest::qWaitForWindowActive(&e.f8()));
    QTest::keyClick(e.f8().Edit1, Qt::Key_Escape);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));

    e.dialogAnswer = path;
    e.f1().N6->trigger();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QVERIFY(QTest::qWaitForWindowActive(&e.f8()));
    for (QPushButton* button : e.f8().findChildren<QPushButton*>())
        QVERIFY2(!button->isVisible(), qPrintable(button->text()));
    QTest::keyClick(e.f8().Edit1, Qt::Key_Escape);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QCOMPARE(e.f8().Edit1->text(), QStringLiteral("*"));
    QCOMPARE(e.f8().Label3.Caption, QString(QChar(0x1B)));
    e.f8().close();  // closing it ends the editor, as before
    QVERIFY(e.program->Ended());
}

void EditorPrintTest::missingFileShowsTheErrorBox()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(e.Path(QStringLiteral("нет.zdn"))));
    QCOMPARE(e.errors, QStringList{QStringLiteral("File not found")});
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
}

// A test of `count` questions with long texts, as many bytes as the print
// window takes in a few hundred steps.
static QStringList LongTest(int count)
{
    QList<playertest::TestQuestion> questions = playertest::NumberedTestQuestions(count);
    const QString filler = QStringLiteral(" — условие задачи, прочитайте его внимательно.").repeated(4);
    for (playertest::TestQuestion& question : questions)
        question.text += filler;
    return TestBody(NoPassword(), questions);
}

// A large task shows its progress and "Отмена" in the preview's place while
// it is read and laid out, then its pages, as a small one does.
void EditorPrintTest::largeTaskLaysOutInSteps()
{
    Editor& e = *editor_;
    e.f9().StepMilliseconds = 5;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("большое.zdn"), LongTest(4000))));
    QVERIFY(e.f9().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&e.f9()));
    QCOMPARE(e.f9().Pages->currentIndex(), 1);
    QVERIFY(e.f9().Button9->isVisible());
    QCOMPARE(e.f9().Button9->text(), QStringLiteral("Отмена"));
    QVERIFY(e.f9().Button9->hasFocus());
    QVERIFY(!e.f9().Button1->isEnabled());
    QVERIFY(!e.f9().Button2->isEnabled());
    QVERIFY(AccessibleTexts(&e.f9()).contains(QStringLiteral("Подготовка к печати")));
    QTRY_VERIFY(e.f9().ProgressBar1->value() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(e.f9().Pages->currentIndex() == 0, 120000);
    QVERIFY(e.f9().Button1->isEnabled());
    QVERIFY(e.f9().Button3->hasFocus());
    QVERIFY(e.f9().PrintPreview1->pageCount() > 100);
    QVERIFY(e.f9().Document.toPlainText().contains(QStringLiteral("4000 — г) Ответ 4000.4")));
    QVERIFY(e.errors.isEmpty());
}

// "Отмена", Escape or "Закрыть" in the middle: back to the main window, and
// nothing goes on in the background.
void EditorPrintTest::largeTaskCancelled_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Отмена") << "Отмена";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close box";
}

void EditorPrintTest::largeTaskCancelled()
{
    QFETCH(QString, way);
    Editor& e = *editor_;
    e.f9().StepMilliseconds = 5;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("большое.zdn"), LongTest(4000))));
    QVERIFY(QTest::qWaitForWindowActive(&e.f9()));
    QCOMPARE(e.f9().Pages->currentIndex(), 1);
    QTRY_VERIFY(e.f9().ProgressBar1->value() > 0);
    if (way == QStringLiteral("Отмена"))
        PLAYER_STEP(PressWithEnter(&e.f9(), QStringLiteral("Отмена")));
    else if (way == QLatin1String("Escape"))
        Press(Qt::Key_Escape);
    else
        e.f9().close();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.f9().Timer1.isActive());
    QTest::qWait(50);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(e.errors.isEmpty());
    // The next print starts afresh.
    PLAYER_STEP(Print(WriteTask(QStringLiteral("малое.zdn"), TestBody(NoPassword(), TestQuestions))));
    QCOMPARE(e.f9().Pages->currentIndex(), 0);
    QVERIFY(e.f9().Document.toPlainText().contains(QStringLiteral("малое.zdn")));
}

// A task larger than the print window lays out is refused in words, and
// the editor goes back to its main window: a file too large to fit before
// it is read, one of more questions than fit once read.
void EditorPrintTest::tooLargeTaskIsRefused_data()
{
    QTest::addColumn<bool>("byItsSize");
    QTest::newRow("by its size") << true;
    QTest::newRow("by its pages") << false;
}

void EditorPrintTest::tooLargeTaskIsRefused()
{
    QFETCH(bool, byItsSize);
    Editor& e = *editor_;
    e.f9().StepMilliseconds = 5;
    const QString path = WriteTask(QStringLiteral("огромное.zdn"),
                                   byItsSize ? TestBody(NoPassword(), TestQuestions) : LongTest(6000));
    if (byItsSize) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() + qint64(editor::LargestPrintedBody)));
    }
    PLAYER_STEP(Print(path));
    const QStringList refused{QStringLiteral("Задание слишком велико для печати: окно печати вмещает "
                                             "не больше 2 000 страниц.")};
    if (byItsSize)
        QCOMPARE(e.errors, refused);
    QTRY_COMPARE(e.errors, refused);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.f9().Timer1.isActive());
}

void EditorPrintTest::cancelledOpenAfterPrintingKeepsToItsOwnName_data()
{
    QTest::addColumn<QString>("before");  // what "Открыть" did before the printing
    QTest::addColumn<bool>("printedHasPassword");
    QTest::newRow("nothing, printed with a password") << "nothing" << true;
    QTest::newRow("nothing, printed without one") << "nothing" << false;
    QTest::newRow("a missing file") << "missing" << true;
    QTest::newRow("a missing file, there since") << "missing, there since" << true;
}

// Printing and opening remember a name each: a cancelled "Открыть" reads
// again only what "Открыть" chose before, never the file printed last.
void EditorPrintTest::cancelledOpenAfterPrintingKeepsToItsOwnName()
{
    QFETCH(QString, before);
    QFETCH(bool, printedHasPassword);
    Editor& e = *editor_;
    const QString opened = e.Path(QStringLiteral("открытый.zdn"));
    if (before != QLatin1String("nothing")) {
        e.dialogAnswer = opened;
        e.f1().N6->trigger();
        QCOMPARE(e.errors, QStringList{QStringLiteral("File not found")});
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    }
    const QString printed = WriteTask(QStringLiteral("печать.zdn"),
                                      TestBody(printedHasPassword ? QStringLiteral("Тайна") : NoPassword(), TestQuestions));
    PLAYER_STEP(Print(printed));
    if (printedHasPassword) {
        QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
        TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
    }
    QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("9"));
    Editor::Click(e.f9().Button3);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    if (before == QLatin1String("missing, there since"))
        WriteTask(QFileInfo(opened).fileName(), CheckBody(QStringLiteral("ключ"), CheckQuestions));

    e.errors.clear();
    e.dialogAnswer.reset();
    e.f1().N6->trigger();
    QCOMPARE(e.requests.last().kind, platform::FileDialogRequest::Kind::Open);
    QCOMPARE(e.requests.last().fileName, before == QLatin1String("nothing") ? QString() : opened);
    QVERIFY(!e.program->Ended());
    if (before == QLatin1String("nothing")) {
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
        QVERIFY(e.errors.isEmpty());
    } else if (before == QLatin1String("missing")) {
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
        QCOMPARE(e.errors, QStringList{QStringLiteral("File not found")});
    } else {
        // The password asked is that of the file opened, and so is the file shown.
        QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
        TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
        QTRY_VERIFY(!e.f8().Timer1.isActive());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
        QTest::keyClick(e.f8().Edit1, Qt::Key_Backspace);
        TypeText(e.f8().Edit1, QStringLiteral("ключ"));
        QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("6"));
        QCOMPARE(e.f6().Label1.Caption, opened);
        QTRY_VERIFY(!e.f6().IsLoading());
        QCOMPARE(e.f6().Row(7), CheckQuestions[0].text);
        QVERIFY(e.errors.isEmpty());
    }

    // "Печать…" offers the file printed last.
    if (e.VisibleWindows() == QLatin1String("1")) {
        e.dialogAnswer.reset();
        e.f1().N8->trigger();
        QCOMPARE(e.requests.last().fileName, printed);
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    }
}

QTEST_MAIN(EditorPrintTest)
#include "tst_editorprint.moc"
