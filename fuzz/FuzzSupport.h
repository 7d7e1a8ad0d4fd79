// What the fuzz targets share: one offscreen QApplication for the whole run,
// a scratch folder for the task files, waiting for the windows' timers, and
// the way a target reports a broken promise.
//
// Each target builds fresh windows for every input and destroys them after
// it, so whatever an input leaves behind shows as a leak.
#pragma once

#include "ErrorBox.h"
#include "FileDialogs.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QPixmapCache>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace fuzz {

// The offscreen platform says for every window shown that it cannot pass on
// size hints: said once per input, that would bury everything else.
inline QtMessageHandler& QtHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints")))
        QtHandler()(type, context, message);
}

// The application every input's windows live in, made on first use with the
// offscreen platform: the fuzzers run where there is no display.
inline QApplication& Application()
{
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QtHandler() = qInstallMessageHandler(QuietMessages);
        // Qt reads its own options from the arguments: it gets none of
        // libFuzzer's.
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        // The style caches what it draws, keyed by each window's palette, so
        // every input's fresh windows would add entries until the cache is
        // full. Without the cache an input frees all it allocates, and
        // libFuzzer goes on looking for leaks after every input.
        QPixmapCache::setCacheLimit(0);
        return made;
    }();
    return *application;
}

// A folder for the run's files, removed when the run ends.
inline QString ScratchPath(const QString& name)
{
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "fuzz: no scratch folder\n");
        std::abort();
    }
    return folder.filePath(name);
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The error box, the file dialogs and the question box answered here for as
// long as it lives: error boxes are counted (an input may well deserve them),
// every file dialog answers `dialogAnswer`, every question "Да", and a
// dialog must never wait for a person.
class Seams {
public:
    Seams()
    {
        platform::SetErrorBoxHook([this](const QString& text) { errors << text; });
        platform::SetFileDialogHook(
            [this](const platform::FileDialogRequest&) { return dialogAnswer; });
        platform::SetQuestionBoxHook([](const QString&, const QString&) { return true; });
    }
    ~Seams()
    {
        platform::SetErrorBoxHook({});
        platform::SetFileDialogHook({});
        platform::SetQuestionBoxHook({});
    }
    Seams(const Seams&) = delete;
    Seams& operator=(const Seams&) = delete;

    QStringList errors;
    std::optional<QString> dialogAnswer;
};

// Runs the event loop until the single-shot `timer` has fired and its handler
// has run. The timer is running, so an event is always on its way.
inline void WaitForTimer(const QTimer& timer)
{
    while (timer.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Deletes what the windows left for later, so a leak check sees the truth.
inline void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A promise of the program does not hold: says which, and stops the run so
// libFuzzer keeps the input.
[[noreturn]] inline void Broken(const char* promise, const QString& detail = QString())
{
    std::fprintf(stderr, "\nfuzz: BROKEN: %s\n%s\n", promise, qPrintable(detail));
    std::fflush(stderr);
    __builtin_trap();
}

// `text` with every character outside printable ASCII written as \u{XXXX},
// for messages about texts that differ.
inline QString Visible(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != QLatin1Char('\\'))
            shown += c;
        else
            shown += QStringLiteral("\\u{%1}").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

}  // namespace fuzz
