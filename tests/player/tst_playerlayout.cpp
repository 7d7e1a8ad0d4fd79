// The run windows keep their designed size whatever the lengths of the task
// texts: a long question or answer wraps inside its fixed place, what does
// not fit stays readable (the question place scrolls, a cut answer or review
// cell holds its whole text in its tooltip), and the buttons stay inside the
// window. Sizes are compared with the window's own designed size, never with
// pixel sizes of the type.
#include "FocusFrame.h"
#include "FocusPixels.h"
#include "PlayerHarness.h"
#include "VerbatimText.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextDocument>

using namespace playertest;

namespace {

// Cyrillic words of 2 to 9 letters after `start`, `length` characters in all.
QString LongText(const QString& start, int length)
{
    // The words come from a small generator seeded by the start, so answers with different
    // beginnings also go on differently and a mix-up between them shows.
    QString text = start;
    quint32 seed = quint32(qHash(start));
    const auto next = [&seed] {
        // Unsigned arithmetic wraps round at 32 bits, which the generator relies on.
        seed = seed * 1103515245u + 12345u;
        // The upper sixteen bits are taken, since the low bits of such a generator repeat quickly.
        // The result is 0 to 65535, never negative, so the remainders below stay in range.
        return int(seed >> 16);
    };
    // Whole words are added until the length is reached or passed. The letters are the 32 from
    // U+0430 to U+044F, а to я.
    while (text.size() < length) {
        text += QLatin1Char(' ');
        for (int letters = 2 + next() % 8; letters > 0; --letters)
            text += QChar(0x0430 + next() % 32);
    }
    // Cuts the overshoot, perhaps inside the last word, so the length is exact; a start longer
    // than the length would be cut too.
    return text.left(length);
}

// One word of `length` letters: no place to break a line.
QString LongWord(QChar letter, int length) { return QString(length, letter); }

// Four answers of equal length, each with its own first word and so its own text, in the order of
// the radio buttons.
QStringList Answers(int length)
{
    QStringList answers;
    for (const QString& start : {QStringLiteral("Первый"), QStringLiteral("Второй"),
                                 QStringLiteral("Третий"), QStringLiteral("Четвёртый")})
        answers << LongText(start, length);
    return answers;
}

QStringList ShortAnswers()
{
    return {QStringLiteral("Москва"), QStringLiteral("Париж"), QStringLiteral("Лондон"),
            QStringLiteral("Рим")};
}

// Numbered from 1; the callers join them with "\r\n" to get a text with line breaks of its own.
QStringList Lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Строка %1 вопроса").arg(i);
    return lines;
}

// What a tooltip reads as, whatever its markup.
QString TipText(const QString& tip)
{
    // Reading the tip through a document drops tags and resolves entities. Zero-width spaces are
    // removed as well, so a tip with added places to break a line still equals the plain text.
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText().remove(QChar(0x200B));
}

// The nearest parent of type T, or null if there is none. The search starts above the widget, so
// the widget itself is never the result.
template <typename T>
T* Ancestor(QWidget* widget)
{
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* found = qobject_cast<T*>(parent))
            return found;
    return nullptr;
}

// The widget's rectangle in the window's coordinates; mapTo requires window to be a parent of
// widget, at any depth.
QRect AreaIn(QWidget* window, QWidget* widget)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// `widget` is shown, and whole inside `window`.
void CheckInside(QWidget* window, QWidget* widget)
{
    // A failed check returns from this function only, which is why the callers wrap each call in
    // PLAYER_STEP.
    const QRect area = AreaIn(window, widget);
    // Made before the checks so that each failure names the widget, by its class if it has no
    // object name, and gives both sizes.
    const QString where = QStringLiteral("%1 at %2,%3 %4x%5 in a window of %6x%7")
                              .arg(widget->objectName().isEmpty() ? QString::fromLatin1(
                                       widget->metaObject()->className())
                                                                  : widget->objectName())
                              .arg(area.x())
                              .arg(area.y())
                              .arg(area.width())
                              .arg(area.height())
                              .arg(window->width())
                              .arg(window->height());
    QVERIFY2(widget->isVisible(), qPrintable(where));
    QVERIFY2(!area.isEmpty(), qPrintable(where));
    QVERIFY2(window->rect().contains(area), qPrintable(where));
}

// The question's place: the scroll area around the label, if there is one.
QWidget* QuestionPlace(QLabel* label)
{
    // A long question's label is taller than the window by design, so it is the scroll area that
    // has to lie inside.
    if (auto* place = Ancestor<QScrollArea>(label))
        return place;
    return label;
}

// The whole question can be read: the label shows it, no wider than its
// place and as tall as its lines need; a place smaller than the text
// scrolls to the text's last line.
void CheckQuestionReadable(QLabel* label, const QString& question)
{
    // The label is compared with the text as DisplayText gives it, not with the raw text of the
    // task.
    QCOMPARE(label->text(), player::DisplayText(question));
    // The label gets its height from a layout that may run later, so the check is repeated until
    // it holds.
    QTRY_VERIFY(label->height() >= label->heightForWidth(label->width()));
    // No word is wider than the label: each wraps inside it.
    QVERIFY2(label->minimumSizeHint().width() <= label->width(),
             qPrintable(QStringLiteral("the text needs %1 of the label's %2 pixels")
                            .arg(label->minimumSizeHint().width())
                            .arg(label->width())));
    auto* place = Ancestor<QScrollArea>(label);
    if (!place)
        return;  // a label that holds its whole text needs no scrolling
    QWidget* viewport = place->viewport();
    // With a label wider than the viewport the ends of the lines would lie out of sight, and only
    // the vertical bar is tried here.
    QVERIFY2(label->width() <= viewport->width(),
             qPrintable(QStringLiteral("label %1 wide in a place %2 wide")
                            .arg(label->width())
                            .arg(viewport->width())));
    QScrollBar* bar = place->verticalScrollBar();
    // A range is required only when the text is taller than the viewport; a short question may
    // leave the bar at 0.
    if (label->heightForWidth(label->width()) > viewport->height())
        QVERIFY(bar->maximum() > 0);
    // At the end of the range the label's lower edge must be in view, or the last line could not
    // be reached.
    bar->setValue(bar->maximum());
    QVERIFY(AreaIn(viewport, label).bottom() <= viewport->rect().bottom());
    // Back to the start, both to check that the first line is in view and to leave the place as
    // the caller had it on a new question.
    bar->setValue(0);
    QCOMPARE(AreaIn(viewport, label).top(), 0);
}

// The caption can be read: it is the button's text and accessible name, and
// one too long for its cell is whole in the tooltip.
void CheckAnswerReadable(QRadioButton* radio, const QString& caption, bool tooLong)
{
    QCOMPARE(radio->text(), player::DisplayText(caption));
    // Screen readers take the name from here, so it must be the whole caption even where the
    // button draws only part of it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(radio);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), player::DisplayText(caption));
    // A caption too long for its cell must have a tooltip. For others it is optional, but one that
    // exists must still hold the whole caption.
    if (tooLong)
        QCOMPARE(TipText(radio->toolTip()), player::DisplayText(caption));
    else if (!radio->toolTip().isEmpty())
        QCOMPARE(TipText(radio->toolTip()), player::DisplayText(caption));
}

}  // namespace

// The helpers and tests share one Player, made anew before each test function or data row and
// dropped after it, so sizes and tooltips from one row cannot reach the next.
class PlayerLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void testWindowKeepsItsSize_data();
    void testWindowKeepsItsSize();
    void testWindowKeepsItsSizeFromQuestionToQuestion();
    void questionScrollsFromTheKeyboard();
    void hugeQuestionShowsItsStart_data();
    void hugeQuestionShowsItsStart();
    void checkWindowKeepsItsSize_data();
    void checkWindowKeepsItsSize();
    void gateKeepsItsSizeWithALongPassword();
    void focusedAnswerIsFramed();

private:
    QString Cell(int row, int column) const;
    QString CellTip(int row, int column) const;
    void CheckReview(int row, const QString& chosen, const QString& correct, bool tooLong);

    // Empty between cleanup and the next init; the helpers use it unchecked and may be called only
    // from a running test.
    std::unique_ptr<Player> player_;
};

void PlayerLayoutTest::init() { player_ = std::make_unique<Player>(); }

void PlayerLayoutTest::cleanup() { player_.reset(); }

QString PlayerLayoutTest::Cell(int row, int column) const
{
    const QTableWidgetItem* item = player_->f6().StringGrid1->item(row, column);
    // A text no answer has, so a missing cell is told apart from an empty one in the failure
    // message.
    return item ? item->text() : QStringLiteral("<no item>");
}

QString PlayerLayoutTest::CellTip(int row, int column) const
{
    const QTableWidgetItem* item = player_->f6().StringGrid1->item(row, column);
    // A missing item gives an empty tip, which fails the comparison wherever a tooltip is
    // required.
    return item ? item->toolTip() : QString();
}

// The review row holds both answers; one too long for its column is whole in
// the cell's tooltip.
void PlayerLayoutTest::CheckReview(int row, const QString& chosen, const QString& correct,
                                   bool tooLong)
{
    // Column 0 is the answer given and column 1 the right one.
    QCOMPARE(Cell(row, 0), player::DisplayText(chosen));
    QCOMPARE(Cell(row, 1), player::DisplayText(correct));
    // For texts that may fit, the tooltips are not looked at.
    if (tooLong) {
        QCOMPARE(TipText(CellTip(row, 0)), player::DisplayText(chosen));
        QCOMPARE(TipText(CellTip(row, 1)), player::DisplayText(correct));
    }
}

// ------------------------------------------------------------------ test --

void PlayerLayoutTest::testWindowKeepsItsSize_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("answers");
    // True where every answer is surely too long for its cell, so that all four tooltips are
    // required.
    QTest::addColumn<bool>("longAnswers");

    const QString shortQuestion = QStringLiteral("Столица России?");
    QTest::newRow("short texts") << shortQuestion << ShortAnswers() << false;
    QTest::newRow("250-character answers") << shortQuestion << Answers(250) << true;
    QTest::newRow("2,000-character question")
        << LongText(QStringLiteral("Вопрос"), 2000) << ShortAnswers() << false;
    QTest::newRow("2,000-character question, 250-character answers")
        << LongText(QStringLiteral("Вопрос"), 2000) << Answers(250) << true;
    // Without spaces there is no natural place to break a line; the text must still wrap and not
    // push the window wider.
    QTest::newRow("words of 2,000 and 250 letters")
        << LongWord(QChar(0x0448), 2000)
        << QStringList{LongWord(QChar(0x0430), 250), LongWord(QChar(0x0431), 250),
                       LongWord(QChar(0x0432), 250), LongWord(QChar(0x0433), 250)}
        << true;
    // Only the first answer has several lines, so tooltips are not required here, but any that
    // exist are still compared.
    QTest::newRow("question of 40 lines, answers of 5 lines")
        << Lines(40).join(QStringLiteral("\r\n"))
        << QStringList{Lines(5).join(QStringLiteral("\r\n")), QStringLiteral("Париж"),
                       QStringLiteral("Лондон"), QStringLiteral("Рим")}
        << false;
}

void PlayerLayoutTest::testWindowKeepsItsSize()
{
    QFETCH(QString, question);
    QFETCH(QStringList, answers);
    QFETCH(bool, longAnswers);
    Player& p = *player_;
    player::TForm2& run = p.f2();
    // Taken before a task is opened, so no text can have changed it yet.
    const QSize designed = run.size();
    // The review has not been shown at this point, so its size hint stands for the designed size.
    const QSize reviewDesigned = p.f6().sizeHint();
    const int correct = 2;

    // A single question, so one click on "Следующий" ends the run; with no password the result
    // follows at once.
    PLAYER_STEP(p.StartTest(TestBody(NoPassword(), {{question, answers, correct}})));
    QVERIFY(QTest::qWaitForWindowExposed(&run));
    QCOMPARE(run.size(), designed);
    PLAYER_STEP(CheckInside(&run, run.Button2));
    PLAYER_STEP(CheckInside(&run, run.Button1));
    PLAYER_STEP(CheckInside(&run, QuestionPlace(run.StaticText1)));
    for (QRadioButton* radio : p.Radios())
        PLAYER_STEP(CheckInside(&run, radio));
    PLAYER_STEP(CheckQuestionReadable(run.StaticText1, question));
    // The captions carry the letter prefix, so the expected text is the prefix with the answer
    // from the task.
    for (int i = 0; i < 4; ++i)
        PLAYER_STEP(CheckAnswerReadable(p.Radios()[std::size_t(i)], Prefix(i) + answers[i],
                                        longAnswers));

    // A click on the caption chooses too; then the right answer on its indicator.
    QRadioButton* other = p.Radios()[1];
    QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, other->rect().center());
    QVERIFY(other->isChecked());
    PLAYER_STEP(p.ChooseAnswer(correct));
    // The four answers exclude one another: choosing the right one must clear the one clicked
    // before.
    QVERIFY(!other->isChecked());
    QCOMPARE(run.size(), designed);

    QTest::mouseClick(run.Button2, Qt::LeftButton);
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("1"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("1"));
    // The hidden run window keeps no answer, not even in a tooltip.
    for (QRadioButton* radio : p.Radios())
        QVERIFY(radio->toolTip().isEmpty());

    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QVERIFY(p.f6().isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&p.f6()));
    QCOMPARE(p.f6().size(), reviewDesigned);
    PLAYER_STEP(CheckInside(&p.f6(), p.f6().StringGrid1));
    PLAYER_STEP(CheckInside(&p.f6(), p.f6().Button1));
    // The right answer was chosen, so both columns of the review hold the same text.
    const QString chosen = Prefix(correct) + answers[correct];
    PLAYER_STEP(CheckReview(1, chosen, chosen, longAnswers));
    QVERIFY(p.errors.isEmpty());
}

void PlayerLayoutTest::testWindowKeepsItsSizeFromQuestionToQuestion()
{
    Player& p = *player_;
    player::TForm2& run = p.f2();
    const QSize designed = run.size();
    // Short and long texts take turns, so a window or part that grew for one question and did not
    // shrink again is caught at the next.
    const QList<TestQuestion> questions{
        {QStringLiteral("Столица России?"), ShortAnswers(), 0},
        {LongText(QStringLiteral("Второй"), 2000), Answers(250), 1},
        {QStringLiteral("Короткий вопрос"), ShortAnswers(), 2},
        {LongText(QStringLiteral("Четвёртый"), 20000), Answers(60), 3},
        {LongWord(QChar(0x0449), 5000), ShortAnswers(), 0},
        {Lines(30).join(QStringLiteral("\r\n")), Answers(120), 1},
        {QStringLiteral("Последний вопрос"), ShortAnswers(), 2}};
    PLAYER_STEP(p.StartTest(TestBody(NoPassword(), questions)));
    QVERIFY(QTest::qWaitForWindowExposed(&run));

    // Null if the label stands in no scroll area; each use below is guarded for that.
    auto* place = Ancestor<QScrollArea>(run.StaticText1);
    QList<QWidget*> parts{run.Button2, run.Button1, QuestionPlace(run.StaticText1)};
    for (QRadioButton* radio : p.Radios())
        parts << radio;
    // Measured at the first question, whose texts are short, and matched to parts by index; the
    // order of parts must not change in between.
    QList<QRect> designedAreas;
    for (QWidget* part : parts)
        designedAreas << AreaIn(&run, part);

    int correct = 0;
    for (int k = 0; k < questions.size(); ++k) {
        const TestQuestion& question = questions[k];
        const QByteArray where = QByteArray("question ") + QByteArray::number(k + 1);
        // Lets the layout work put off by the change of question run, so the sizes compared are
        // the final ones.
        QCoreApplication::processEvents();
        QVERIFY2(run.size() == designed, where);
        for (int i = 0; i < parts.size(); ++i) {
            // Stricter than lying inside the window: no part may move or change size by even one
            // pixel.
            QVERIFY2(AreaIn(&run, parts[i]) == designedAreas[i], where);
            PLAYER_STEP(CheckInside(&run, parts[i]));
        }
        // Each question is read from its start.
        if (place)
            QVERIFY2(place->verticalScrollBar()->value() == 0, where);
        PLAYER_STEP(CheckQuestionReadable(run.StaticText1, question.text));
        // Tooltips are required from 250 characters on; answers of 60 or 120 characters may or may
        // not fit, so for them a tooltip is optional.
        for (int i = 0; i < 4; ++i)
            PLAYER_STEP(CheckAnswerReadable(p.Radios()[std::size_t(i)],
                                            Prefix(i) + question.answers[i],
                                            question.answers[i].size() >= 250));
        // Scrolled to the end on purpose: the next question is then at 0 only if the window itself
        // put the bar back.
        if (place)
            place->verticalScrollBar()->setValue(place->verticalScrollBar()->maximum());
        // Questions at even k are answered rightly, the others with the next answer, round from 3
        // to 0. For k = 3 the right answer is 3, so 0 is chosen.
        const int chosen = k % 2 == 0 ? question.correct : (question.correct + 1) % 4;
        correct += chosen == question.correct;
        PLAYER_STEP(p.ChooseAnswer(chosen));
        QTest::mouseClick(run.Button2, Qt::LeftButton);
    }
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QString::number(questions.size()));
    // Of the seven questions those at k = 0, 2, 4 and 6 are right, so the count is 4.
    QCOMPARE(p.f5().Label2->text(), QString::number(correct));
    QVERIFY(p.errors.isEmpty());
}

// The first answer has the keyboard when the window opens; Shift+Tab reaches
// the question, whose place then scrolls by keys.
void PlayerLayoutTest::questionScrollsFromTheKeyboard()
{
    Player& p = *player_;
    player::TForm2& run = p.f2();
    PLAYER_STEP(p.StartTest(TestBody(
        NoPassword(), {{LongText(QStringLiteral("Вопрос"), 2000), ShortAnswers(), 0}})));
    QVERIFY(QTest::qWaitForWindowActive(&run));
    // The cast gives both sides of the comparison the same type, which QCOMPARE needs.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(run.RadioButton1));
    auto* place = Ancestor<QScrollArea>(run.StaticText1);
    // Elsewhere a question without a scroll area is accepted; here the place is what the test is
    // about, so it must exist.
    QVERIFY2(place, "the question is in no place that scrolls");
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    QTest::keyClick(run.RadioButton1, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(place));
    // Page Down does nothing while the range is still empty, so the layout is waited for first.
    QTRY_VERIFY(place->verticalScrollBar()->maximum() > 0);
    QTest::keyClick(place, Qt::Key_PageDown);
    QVERIFY(place->verticalScrollBar()->value() > 0);
    QTest::keyClick(place, Qt::Key_Return);  // Enter still presses "Следующий"
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("1"));
}

void PlayerLayoutTest::hugeQuestionShowsItsStart_data()
{
    QTest::addColumn<QString>("question");
    // One text breaks at spaces and the other has none, so both ways of wrapping are tried at this
    // length.
    QTest::newRow("300,000 characters of words") << LongText(QStringLiteral("Огромный"), 300000);
    QTest::newRow("one word of 300,000 letters") << LongWord(QChar(0x044E), 300000);
}

// However long, the question shows from its start: whole, or a beginning of
// it ending in "…" that is still many pages long.
void PlayerLayoutTest::hugeQuestionShowsItsStart()
{
    QFETCH(QString, question);
    Player& p = *player_;
    player::TForm2& run = p.f2();
    const QSize designed = run.size();
    PLAYER_STEP(p.StartTest(TestBody(NoPassword(), {{question, ShortAnswers(), 0}})));
    QVERIFY(QTest::qWaitForWindowExposed(&run));
    QCOMPARE(run.size(), designed);
    PLAYER_STEP(CheckInside(&run, run.Button2));
    PLAYER_STEP(CheckInside(&run, run.Button1));

    const QString shown = run.StaticText1->text();
    // A shortened question must still keep at least 20000 characters, the "…" included.
    QVERIFY(shown.size() >= 20000);
    // Either the text is unchanged, or it ends in "…" and the rest, without that last character,
    // is an exact beginning of the question.
    if (shown != question) {
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(question.startsWith(shown.chopped(1)));
    }
    // Checked against the text on show, since it may be shorter than the question. This also
    // requires DisplayText to leave a text already made for display as it is.
    PLAYER_STEP(CheckQuestionReadable(run.StaticText1, shown));
    QVERIFY(p.errors.isEmpty());
}

void PlayerLayoutTest::checkWindowKeepsItsSize_data()
{
    QTest::addColumn<QString>("question");
    // Both the right answer in the task and the text typed into the box.
    QTest::addColumn<QString>("expected");

    QTest::newRow("short texts") << QStringLiteral("Столица Франции?") << QStringLiteral("Париж");
    QTest::newRow("2,000-character question, 300-character answer")
        << LongText(QStringLiteral("Вопрос"), 2000) << LongText(QStringLiteral("Ответ"), 300);
    QTest::newRow("words of 2,000 and 300 letters")
        << LongWord(QChar(0x0436), 2000) << LongWord(QChar(0x0437), 300);
    QTest::newRow("question of 40 lines")
        << Lines(40).join(QStringLiteral("\r\n")) << QStringLiteral("Ответ");
}

void PlayerLayoutTest::checkWindowKeepsItsSize()
{
    QFETCH(QString, question);
    QFETCH(QString, expected);
    Player& p = *player_;
    player::TForm3& run = p.f3();
    // Read before the task is opened, as are the two sizes below, so they can be compared with
    // what the long texts leave behind.
    const QSize designed = run.size();
    // The result window is as large as its fixed captions need, if larger.
    const QSize resultDesigned = p.f5().size().expandedTo(p.f5().minimumSizeHint());
    const QSize reviewDesigned = p.f6().sizeHint();
    // The short second question shows whether the window kept its size after the long first one.
    const QList<CheckQuestion> questions{{question, expected},
                                         {QStringLiteral("Второй вопрос"), QStringLiteral("Два")}};

    PLAYER_STEP(p.StartCheck(CheckBody(NoPassword(), questions)));
    QVERIFY(QTest::qWaitForWindowExposed(&run));
    QCOMPARE(run.size(), designed);
    // The list type is spelled out because the pointers are of different classes and no common
    // type would be deduced.
    for (QWidget* part : std::initializer_list<QWidget*>{run.Button1, run.Button2, run.Edit1})
        PLAYER_STEP(CheckInside(&run, part));
    PLAYER_STEP(CheckQuestionReadable(run.StaticText1, question));

    TypeText(run.Edit1, expected);
    // The box must take the whole answer, 300 characters in two of the rows; a length limit would
    // cut it and cost the point.
    QCOMPARE(run.Edit1->text(), expected);
    QCOMPARE(run.size(), designed);
    PLAYER_STEP(CheckInside(&run, run.Edit1));
    QTest::mouseClick(run.Button1, Qt::LeftButton);

    // The second question's layout may be put off, so pending events are handled before the sizes
    // are compared.
    QCoreApplication::processEvents();
    QCOMPARE(run.size(), designed);
    PLAYER_STEP(CheckInside(&run, run.Button1));
    PLAYER_STEP(CheckQuestionReadable(run.StaticText1, questions[1].text));
    PLAYER_STEP(p.AnswerCheck(questions[1].expected));

    QTRY_VERIFY(p.f5().isVisible());
    // Both answers were right, so the long one was compared in full and not cut on its way.
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().size(), resultDesigned);
    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&p.f6()));
    QCOMPARE(p.f6().size(), reviewDesigned);
    PLAYER_STEP(CheckInside(&p.f6(), p.f6().Button1));
    // Only the two rows with answers of exactly 300 characters require tooltips; "Париж" and
    // "Ответ" do not.
    PLAYER_STEP(CheckReview(1, expected, expected, expected.size() >= 300));
    QVERIFY(p.errors.isEmpty());
}

void PlayerLayoutTest::gateKeepsItsSizeWithALongPassword()
{
    Player& p = *player_;
    player::TForm4& gate = p.f4();
    const QSize designed = gate.size();
    // 200 characters with spaces among them, many more than the box can show at once.
    const QString password = LongText(QStringLiteral("Пароль"), 200);
    PLAYER_STEP(p.StartCheck(
        CheckBody(password, {{LongText(QStringLiteral("Вопрос"), 2000), QStringLiteral("Ответ")}})));
    PLAYER_STEP(p.AnswerCheck(QStringLiteral("Ответ")));
    QTRY_VERIFY(gate.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&gate));
    TypeText(gate.Edit1, password);
    // The button shows only for the full password, so the box has taken all 200 characters.
    QVERIFY(gate.Button1->isVisible());
    QCOMPARE(gate.size(), designed);
    PLAYER_STEP(CheckInside(&gate, gate.Edit1));
    PLAYER_STEP(CheckInside(&gate, gate.Button1));
    QTest::mouseClick(gate.Button1, Qt::LeftButton);
    QTRY_VERIFY(p.f5().isVisible());
    QVERIFY(p.errors.isEmpty());
}

// Needs only the class declaration: the slot defined below it is found through the meta-object
// like the others.
QTEST_MAIN(PlayerLayoutTest)
// The answers draw their own focus mark round their caption: under the
// program's style it is the same two-pixel frame in the highlight colour as
// every other control's, not the base style's faint shading.
void PlayerLayoutTest::focusedAnswerIsFramed()
{
    // Set before either picture is taken, so that both are drawn in the same style.
    platform::UseFocusFrameStyle();
    Player& p = *player_;
    PLAYER_STEP(p.StartTest(TestBody(NoPassword(), NumberedTestQuestions(1))));
    QVERIFY(QTest::qWaitForWindowActive(&p.f2()));
    // The second answer is used because the first has the focus when the window opens.
    QRadioButton* answer = p.Radios()[1];
    p.Radios()[0]->setFocus();
    QTRY_VERIFY(p.Radios()[0]->hasFocus());
    // Taken with the focus surely on another answer, so the two pictures of this one differ by its
    // focus mark.
    const QImage unfocused = answer->grab().toImage();
    answer->setFocus();
    QTRY_VERIFY(answer->hasFocus());
    const QImage focused = answer->grab().toImage();

    const int framed = PixelsTurnedHighlight(unfocused, focused, answer->palette().color(QPalette::Highlight));
    // A frame two pixels wide round at least the caption's half of the cell.
    const int line = 2 * (focused.width() + focused.height());
    // Two pixels round the whole cell make about 4 * (width + height), so the limit is half of
    // that. In a cell of 200 by 40 it is 480: a frame round a caption 100 wide has 544 and passes,
    // while a line one pixel wide round the same caption has 276 and fails.
    QVERIFY2(framed >= line, qPrintable(QStringLiteral("%1 pixels against a line of %2").arg(framed).arg(line)));
}

#include "tst_playerlayout.moc"
