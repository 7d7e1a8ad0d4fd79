// What the tests of re-opening a task file share: the grade lines the files
// are written with, and a fixture that writes a task file into a folder of
// its own and opens it through "Файл" / "Открыть".
#pragma once

#include "EditorHarness.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace reopentest {

using namespace editortest;

inline QStringList Grades() { return playertest::DefaultGrades(); }

// A fresh editor and a fresh folder of task files for each test.
class ReopenFixture {
protected:
    // In each test's init() and cleanup().
    void Start()
    {
        files_ = std::make_unique<QTemporaryDir>();
        editor_ = std::make_unique<Editor>();
    }

    void Stop()
    {
        editor_.reset();
        files_.reset();
    }

    QString Path(const QString& name) const { return files_->filePath(name); }

    QString WriteTask(const QString& name, const QStringList& body, const QStringList& grades = Grades()) const
    {
        const QString path = Path(name);
        playertest::WriteTaskFile(path, body, grades);
        return path;
    }

    // "Файл" / "Открыть" with the dialog answering `answer`.
    void Open(const std::optional<QString>& answer)
    {
        editor_->dialogAnswer = answer;
        editor_->f1().N6->trigger();
    }

    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<Editor> editor_;
};

}  // namespace reopentest
