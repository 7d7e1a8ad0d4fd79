// The editor's print window on a full test: laying out 225 questions with
// their answer key, and writing that as a PDF file's bytes.
//
//   bench_print [Google Benchmark flags]
#include "Encoding.h"
#include "TaskContent.h"
#include "editor/Unit9.h"

#include <QApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

taskfile::TaskContent FullTest()
{
    taskfile::TaskContent content;
    content.gradeLines = {"090 - 5", "070 - 4", "050 - 3", "030 - 2", "000 - 1"};
    content.kind = taskfile::TaskKind::Test;
    const QStringList letters{"а) ", "б) ", "в) ", "г) "};
    for (int q = 1; q <= 225; ++q) {
        taskfile::Question question;
        // Question texts and answers are handed over as CP1251 bytes, so the layout's work
        // includes whatever it does to turn them back into Unicode.
        question.text = platform::ToCp1251(
            QStringLiteral("Вопрос %1: какой из ответов ниже верен, если прочитать условие "
                           "внимательно и до конца, не пропуская ни одного слова?").arg(q));
        for (int i = 0; i < 4; ++i)
            question.answerLines[std::size_t(i)] =
                platform::ToCp1251(letters[i] + QStringLiteral("ответ номер %1.%2").arg(q).arg(i + 1));
        // Counts from 0 while `q` counts from 1: question 1 has answer 0, question 4 answer 3,
        // question 5 answer 0 again.
        question.correct = (q - 1) % 4;
        content.questions.push_back(question);
    }
    return content;
}

void LayOutBench(benchmark::State& state)
{
    const taskfile::TaskContent content = FullTest();
    for (auto _ : state) {
        // A new document for each pass, so none starts with the text of the one before; making and
        // freeing it is part of the time.
        QTextDocument document;
        editor::WriteTaskDocument(document, QStringLiteral("full.zdn"), content);
        benchmark::DoNotOptimize(document.characterCount());
    }
}

void PdfBench(benchmark::State& state)
{
    QTextDocument document;
    // Laid out once, outside the loop, so the time is that of the PDF bytes.
    editor::WriteTaskDocument(document, QStringLiteral("full.zdn"), FullTest());
    for (auto _ : state)
        benchmark::DoNotOptimize(editor::PdfBytes(document).size());
}

}  // namespace

// Registers before main starts, but the function first runs in RunSpecifiedBenchmarks, when the
// QApplication that fonts and text layout rely on exists.
BENCHMARK(LayOutBench)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfBench)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
