// The import of a 16 MiB question bank of another program: 225 questions a
// task can hold among thousands it cannot, read from the file, told by its
// content and mapped into the bank the report shows. GIFT and Moodle XML.
// The target is under a second each.
//
//   bench_import [Google Benchmark flags]
#include "QuestionFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// The loops below stop after the entry that crosses this size. An entry takes less than 4,096
// bytes, so the finished bank stays under 16 MiB.
constexpr std::size_t FileSize = 16 * 1024 * 1024 - 4096;
constexpr int Kept = 225;

// A text of about `length` bytes of Russian words, «ёлочки» and dashes.
std::string Words(int number, std::size_t length)
{
    std::string text = "Вопрос " + std::to_string(number) + ": ";
    // `length` is a minimum in bytes, and whole phrases are added so that no UTF-8 letter is cut.
    // For number 1, an opening of 16 bytes and 38 phrases of 80 make 3,056.
    while (text.size() < length)
        text += "какая «ёлочка» — самая зелёная в этом лесу? ";
    return text;
}

std::string GiftBank()
{
    std::string gift = "// банк\n$CATEGORY: $course$/Лес\n\n";
    int number = 0;
    while (gift.size() < FileSize) {
        ++number;
        const std::string text = Words(number, 3000);
        // Spreads the questions to be kept among the others: numbers 1, 21, 41 up to 4481, where
        // 4481 / 20 = 224 is the last below 225. The bank runs past 5,000 entries, so all 225 fit.
        // The others are matching questions.
        if (number % 20 == 1 && number / 20 < Kept)
            gift += "::В" + std::to_string(number) + "::" + text + "{\n=ель\n~сосна\n~пихта\n~кедр\n}\n\n";
        else
            gift += "::В" + std::to_string(number) + "::" + text + "{=Канада -> Оттава =Италия -> Рим}\n\n";
    }
    return gift;
}

std::string XmlBank()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    int number = 0;
    while (xml.size() < FileSize) {
        ++number;
        // CDATA hands the HTML through the XML parser untouched; outside it, nbsp and mdash would
        // be entities that XML itself doesn't define.
        const std::string text = "<![CDATA[<p>" + Words(number, 3000) + "&nbsp;&mdash;</p>]]>";
        const bool kept = number % 20 == 1 && number / 20 < Kept;
        xml += std::string("<question type=\"") + (kept ? "multichoice" : "truefalse") + "\">\n<name><text>В"
             + std::to_string(number) + "</text></name>\n<questiontext format=\"html\"><text>" + text
             + "</text></questiontext>\n";
        // Four answers with one at 100 percent, the same shape as the kept GIFT questions.
        if (kept)
            xml += "<single>true</single>\n<answer fraction=\"100\"><text>ель</text></answer>\n"
                   "<answer fraction=\"0\"><text>сосна</text></answer>\n<answer fraction=\"0\"><text>пихта</text>"
                   "</answer>\n<answer fraction=\"0\"><text>кедр</text></answer>\n";
        xml += "</question>\n";
    }
    return xml + "</quiz>\n";
}

std::string WriteFile(const QTemporaryDir& folder, const char* name, const std::string& bytes)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    // A short write counts as a failure too. The file is closed when `file` goes out of scope,
    // before the caller reads it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        qFatal("cannot write %s", name);
    return QFile::encodeName(path).toStdString();
}

void Check(const std::string& path)
{
    const questionxml::QuestionFile file = questionxml::ReadQuestionFile(path);
    // Run before the timing, so that a reader which drops or misreads entries stops the program
    // instead of giving a good time for less work.
    if (file.bank.testCount != Kept || file.bank.skippedCount < 4000)
        qFatal("%s: %d kept, %d skipped", path.c_str(), file.bank.testCount, file.bank.skippedCount);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Takes the benchmark flags out of the arguments before Qt gets them.
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const std::string gift = WriteFile(folder, "bank.gift", GiftBank());
    const std::string xml = WriteFile(folder, "bank.xml", XmlBank());
    Check(gift);
    Check(xml);
    // The benchmarks run after this loop has ended, so each lambda holds its own copy of the path.
    // `folder` has to live until then, as its destructor deletes the files.
    for (const auto& [name, path] : {std::pair{"import/GIFT 16 MiB", gift}, std::pair{"import/Moodle XML 16 MiB", xml}})
        benchmark::RegisterBenchmark(name, [path = path](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(questionxml::ReadQuestionFile(path));
        })->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
