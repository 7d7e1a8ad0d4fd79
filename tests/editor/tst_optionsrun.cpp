// Tests of the task options from end to end: a teacher authors a task in the
// editor and sets its options in "Параметры задания"; a student runs the file
// it wrote in the player, which asks, times and scores the run by them.
#include "EditorHarness.h"

#include "editor/Unit11.h"

#include "player/Unit1.h"
#include "player/Unit2.h"
#include "player/Unit3.h"
#include "player/Unit5.h"
#include "player/RunOutcome.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>
#include <chrono>
#include <numeric>

using namespace editortest;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(taskfile::TaskOptions)
Q_DECLARE_METATYPE(taskfile::TaskKind)

namespace {

// Test question k: "Вопрос k" with answers "Ответ k.1" to "Ответ k.4", the
// (k mod 4)-th of them correct.
constexpr int TestQuestions = 6;

const QList<QPair<QString, QString>> CheckQuestions = {
    {QStringLiteral("Самая большая планета?"), QStringLiteral("Юпитер|Jupiter")},
    {QStringLiteral("Столица Франции?"), QStringLiteral("Париж")},
    {QStringLiteral("Сколько ног у паука?"), QStringLiteral("восемь | 8")}};

// What the student types for check question k: forms the lenient and the
// several-answers rules accept.
const QStringList TypedAnswers = {QStringLiteral("  юпитер "), QStringLiteral("ПАРИЖ"), QStringLiteral("8")};

void SetNumber(QSpinBox* box, int value)
{
    box->setFocus();
    box->selectAll();
    playertest::Type(QString::number(value));
    QCOMPARE(box->value(), value);
}

// Clicked on its mark: a box wider than its caption does not take a click
// beyond it.
void SetChecked(QCheckBox* box, bool checked)
{
    if (box->isChecked() != checked)
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    QCOMPARE(box->isChecked(), checked);
}

// The file's number k of the shown question "Вопрос k", or of the check
// question on show.
int ShownQuestion(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^Вопрос (\\d+)$"));
    const QRegularExpressionMatch match = number.match(text);
    if (match.hasMatch())
        return match.captured(1).toInt();
    for (qsizetype k = 0; k < CheckQuestions.size(); ++k)
        if (CheckQuestions[k].first == text)
            return int(k + 1);
    return -1;
}

}  // namespace

class OptionsRunTest : public QObject {
    Q_OBJECT

private slots:
    void optionsReachTheRun_data();
    void optionsReachTheRun();

private:
    // Authors a task of `kind` in a fresh editor, sets `options` in
    // "Параметры задания" over the criteria window, and saves it at `path`.
    void Author(taskfile::TaskKind kind, const taskfile::TaskOptions& options, const QString& path);
};

void OptionsRunTest::Author(taskfile::TaskKind kind, const taskfile::TaskOptions& options, const QString& path)
{
    Editor e;
    if (kind == taskfile::TaskKind::Test) {
        Editor::Click(e.f1().Panel1);
        editor::TForm4& form = e.f4();
        for (int k = 1; k <= TestQuestions; ++k) {
            TypeQuestion(form.Memo1, QStringLiteral("Вопрос %1").arg(k));
            for (int a = 0; a < 4; ++a)
                TypeAnswer(form.AnswerBoxes()[std::size_t(a)], QStringLiteral("Ответ %1.%2").arg(k).arg(a + 1));
            Editor::Click(form.MarkPanels()[std::size_t(k % 4)]);
            if (k < TestQuestions)
                Editor::Click(form.Button3);
        }
        Editor::Click(form.Button6);
    } else {
        Editor::Click(e.f1().Panel2);
        editor::TForm5& form = e.f5();
        for (qsizetype k = 0; k < CheckQuestions.size(); ++k) {
            TypeQuestion(form.Memo1, CheckQuestions[k].first);
            TypeAnswer(form.Edit1, CheckQuestions[k].second);
            if (k + 1 < CheckQuestions.size())
                Editor::Click(form.Button3);
        }
        Editor::Click(form.Button6);
    }
    QTRY_VERIFY(e.f7().isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &e.f7());

    Editor::Click(e.f7().Button2);  // "Параметры…"
    editor::TForm11& window = *e.program->Form11;
    QVERIFY(window.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    SetChecked(window.CheckBox1, options.shuffleQuestions);
    if (kind == taskfile::TaskKind::Test)
        SetChecked(window.CheckBox2, options.shuffleAnswers);
    PLAYER_STEP(SetNumber(window.SpinEdit1, options.askCount));
    PLAYER_STEP(SetNumber(window.SpinEdit2, options.minutes));
    if (kind == taskfile::TaskKind::Check) {
        SetChecked(window.CheckBox3, options.lenient);
        SetChecked(window.CheckBox4, options.severalAnswers);
    }
    SetChecked(window.CheckBox5, options.showReview);
    Editor::Click(window.Button1);  // "ОК"
    QVERIFY(!window.isVisible());

    e.dialogAnswer = path;
    Editor::Click(e.f7().Button1);  // "Готово"
    QVERIFY(e.program->Ended());
    QVERIFY(e.errors.isEmpty());
}

void OptionsRunTest::optionsReachTheRun_data()
{
    QTest::addColumn<taskfile::TaskKind>("kind");
    QTest::addColumn<taskfile::TaskOptions>("options");
    QTest::addColumn<bool>("timeRunsOut");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("correct");

    const auto options = [](bool shuffleQuestions, bool shuffleAnswers, int askCount, int minutes, bool lenient,
                            bool severalAnswers, bool showReview) {
        return taskfile::TaskOptions{shuffleQuestions, shuffleAnswers, askCount, minutes,
                                     lenient,          severalAnswers, showReview};
    };
    QTest::newRow("test, shuffled questions and answers")
        << taskfile::TaskKind::Test << options(true, true, 0, 0, false, false, true) << false << 6 << 6;
    QTest::newRow("test, 3 of 6 asked, review hidden")
        << taskfile::TaskKind::Test << options(false, false, 3, 0, false, false, false) << false << 3 << 3;
    QTest::newRow("test, time runs out")
        << taskfile::TaskKind::Test << options(false, true, 0, 2, false, false, true) << true << 6 << 1;
    QTest::newRow("check, lenient several answers, shuffled")
        << taskfile::TaskKind::Check << options(true, false, 0, 0, true, true, true) << false << 3 << 3;
    QTest::newRow("check, time runs out")
        << taskfile::TaskKind::Check << options(false, false, 0, 1, true, true, false) << true << 3 << 1;
}

// Every question on show is answered right; where the time runs out, it does
// so on the first question, answered, and the rest count as wrong.
void OptionsRunTest::optionsReachTheRun()
{
    QFETCH(taskfile::TaskKind, kind);
    QFETCH(taskfile::TaskOptions, options);
    QFETCH(bool, timeRunsOut);
    QFETCH(int, asked);
    QFETCH(int, correct);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("задание.zdn"));
    PLAYER_STEP(Author(kind, options, path));

    playertest::Player p;
    auto now = std::chrono::steady_clock::time_point(1000h);
    p.program->RunClock = [&now] { return now; };
    p.program->TickInterval = 1ms;
    p.program->Random.seed(7);
    p.f1().show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.f1()));
    p.Open(path);
    QWidget* run = kind == taskfile::TaskKind::Test ? static_cast<QWidget*>(&p.f2()) : &p.f3();
    QTRY_VERIFY(run->isVisible());
    QVERIFY(p.errors.isEmpty());

    std::vector<int> shown;
    while (run->isVisible() && shown.size() < 10) {
        if (kind == taskfile::TaskKind::Test) {
            const int k = ShownQuestion(p.f2().StaticText1->text());
            shown.push_back(k);
            const QString right = QStringLiteral("Ответ %1.%2").arg(k).arg(k % 4 + 1);
            for (int place = 0; place < 4; ++place)
                if (p.Radios()[std::size_t(place)]->text().endsWith(right))
                    PLAYER_STEP(p.ChooseAnswer(place));
        } else {
            const int k = ShownQuestion(p.f3().StaticText1->text());
            shown.push_back(k);
            playertest::TypeText(p.f3().Edit1, TypedAnswers.value(k - 1));
        }
        if (timeRunsOut) {
            now += std::chrono::minutes(options.minutes);
            QTRY_VERIFY(!run->isVisible());
        } else {
            QTest::mouseClick(kind == taskfile::TaskKind::Test ? p.f2().Button2 : p.f3().Button1, Qt::LeftButton);
        }
    }
    QTRY_VERIFY(p.f5().isVisible());
    QCOMPARE(p.f5().Label1->text(), QString::number(asked));
    QCOMPARE(p.f5().Label2->text(), QString::number(correct));
    QCOMPARE(p.f5().Button2->isVisible(), options.showReview);
    const std::vector<int>& order = p.f5().Outcome()->asked;
    QCOMPARE(int(order.size()), asked);
    QCOMPARE(std::vector<int>(order.begin(), order.begin() + qsizetype(shown.size())), shown);
    if (!options.shuffleQuestions && options.askCount == 0) {
        std::vector<int> inOrder(static_cast<std::size_t>(asked));
        std::iota(inOrder.begin(), inOrder.end(), 1);
        QCOMPARE(order, inOrder);
    } else if (!options.shuffleQuestions) {
        QVERIFY(std::ranges::is_sorted(order));
    } else {
        std::vector<int> sorted = order;
        std::ranges::sort(sorted);
        QVERIFY(sorted != order);  // seed 7 moves them
    }
}

QTEST_MAIN(OptionsRunTest)
#include "tst_optionsrun.moc"
