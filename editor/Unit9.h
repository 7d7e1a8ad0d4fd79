// The print window: a saved task in readable form, A4 pages with their
// numbers, the questions first and the answer key with the grading criteria
// from a new page (or, for the students, a line for their name instead of
// the key); printed, or saved as a PDF file.
//
// The task is read and laid out a step of the event loop at a time, so that
// the window answers throughout; a task that takes more than one step shows
// its progress and "Отмена" in the preview's place.
#pragma once

#include "FileDialogs.h"
#include "Form.h"
#include "HiddenLabel.h"
#include "TaskContent.h"

#include <QByteArray>
#include <QPrinter>
#include <QTextDocument>
#include <QTimer>

#include <cstddef>
#include <memory>

class QCheckBox;
class QLabel;
class QPrintPreviewWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace editor {

class EditorProgram;

// The task as the print window lays it out, file name as its heading;
// without the key, the copy the students write on.
void WriteTaskDocument(QTextDocument& document, const QString& fileName,
                       const taskfile::TaskContent& content, bool withKey = true);
// The document as a PDF file's bytes, on A4 pages.
QByteArray PdfBytes(const QTextDocument& document);

// The most pages the print window lays out: Qt's text layout overflows past
// some 2,390 A4 pages at the printers' 1200 dots per inch. A task that may
// take more, counted generously from its texts, is refused once read; a
// body larger than LargestPrintedBody, which cannot fit, before it is read.
constexpr std::size_t MostPrintedPages = 2000;
constexpr std::size_t LargestPrintedBody = 4 * 1024 * 1024;

class TForm9 : public platform::Form {
public:
    explicit TForm9(EditorProgram& program);
    ~TForm9() override;

    // Shows the task file `fileName` (Label1), read and laid out in steps;
    // false, with the error box shown and the window not, for a file it
    // cannot print: one that cannot be read, no task file, or one larger
    // than LargestPrintedBody.
    bool ShowTask(const QString& fileName);

    platform::HiddenLabel Label1;          // the task file's name, filled before the window is shown
    QPushButton* Button4;                  // "Увеличить", Ctrl++
    QPushButton* Button5;                  // "Уменьшить", Ctrl+-
    QPushButton* Button6;                  // "По ширине", Ctrl+0
    QPushButton* Button7;                  // "Предыдущая", Page Up
    QLabel* Label2;                        // "Страница 1 из 3"
    QPushButton* Button8;                  // "Следующая", Page Down
    QPrintPreviewWidget* PrintPreview1;
    QCheckBox* CheckBox1;                  // "С ключом ответов"
    QPushButton* Button1;                  // "Печать…"
    QPushButton* Button2;                  // "Сохранить PDF…"
    QPushButton* Button3;                  // "Закрыть", Escape
    QStackedWidget* Pages;                 // the preview, or the progress of the reading and laying out
    QProgressBar* ProgressBar1;
    QPushButton* Button9;                  // "Отмена", back to the main window
    QTimer Timer1;                         // the next step of the reading and laying out
    int StepMilliseconds = 20;             // how long a step goes on
    platform::SaveDialog SaveDialog1;
    QTextDocument Document;                // the task in readable form

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void CheckBox1Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    struct Load;
    void StartLoad();
    void LoadStep();
    void ReadStep(Load& load);
    void StartLayout();
    void FinishLoad();
    void StopLoad();
    void EnableViewControls(bool enabled);
    void ShowDocument();
    void ShowPageNumber();
    void ScrollToFirstPage();

    EditorProgram& program_;
    QPrinter previewPrinter_;
    taskfile::TaskContent content_;  // the task on show
    std::unique_ptr<Load> load_;     // while the task is read or laid out
};

}  // namespace editor
