// What the tests of "Файл" / "Печать…" (TForm9) share: the text of a PDF
// file and the check of its parts in order, the questions the tasks are
// written of, a control found by its caption, and a fixture that writes a
// task file, prints it and saves its PDF.
#pragma once

#include "EditorHarness.h"

#include <QAccessible>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace printtest {

using namespace editortest;

// The text of a PDF file as pdftotext reads it; pages end with a form feed.
inline QString PdfText(const QString& path)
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

inline QString WithoutSpaces(QString text) { return text.remove(QLatin1Char(' ')); }

// Every part in `text`, in this order; reports the first one missing.
// Spaces do not count: pdftotext drops some between short words.
inline void CheckInOrder(const QString& pdfText, const QStringList& spacedParts)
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

inline const QList<playertest::TestQuestion> TestQuestions{
    {QStringLiteral("Сколько будет 2 + 2?"), {"3", "4", "5", "22"}, 1},
    {QStringLiteral("Столица\r\nРоссии?"), {"Москва", "Тверь", "Омск", "Тула"}, 0}};

inline const QList<playertest::CheckQuestion> CheckQuestions{
    {QStringLiteral("Самая большая планета?"), QStringLiteral("Юпитер")},
    {QStringLiteral("Сколько ног у паука?"), QStringLiteral("8")}};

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

// A fresh editor for each test, the default locale as it was after it.
class PrintFixture {
protected:
    // In each test's init() and cleanup().
    void Start()
    {
        savedLocale_ = QLocale();
        editor_ = std::make_unique<Editor>();
    }

    void Stop()
    {
        editor_.reset();
        QLocale::setDefault(savedLocale_);
    }

    QString WriteTask(const QString& name, const QStringList& body,
                      const QStringList& grades = playertest::DefaultGrades())
    {
        const QString path = editor_->Path(name);
        playertest::WriteTaskFile(path, body, grades);
        return path;
    }

    // "Файл" / "Печать…" by its shortcut, the open dialog choosing `path`.
    void Print(const QString& path)
    {
        editor_->dialogAnswer = path;
        QVERIFY(QTest::qWaitForWindowActive(&editor_->f1()));
        QTest::keyClick(&editor_->f1(), Qt::Key_P, Qt::ControlModifier);
    }

    // "Сохранить PDF…" into a new file; its text.
    QString SavePdf()
    {
        const QString pdf = editor_->Path(QStringLiteral("task.pdf"));
        editor_->dialogAnswer = pdf;
        Editor::Click(editor_->f9().Button2);
        return PdfText(pdf);
    }

    std::unique_ptr<Editor> editor_;
    QLocale savedLocale_;
};

}  // namespace printtest
