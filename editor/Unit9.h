// The print window: a saved task in readable form, A4 pages with their
// numbers, the questions first and the answer key with the grading criteria
// from a new page; printed, or saved as a PDF file.
#pragma once

#include "FileDialogs.h"
#include "Form.h"
#include "HiddenLabel.h"

#include <QByteArray>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

class QPrintPreviewWidget;
class QPushButton;

namespace taskfile {
struct TaskContent;
}

namespace editor {

class EditorProgram;

// The task as the print window lays it out, file name as its heading.
void WriteTaskDocument(QTextDocument& document, const QString& fileName,
                       const taskfile::TaskContent& content);
// The document as a PDF file's bytes, on A4 pages.
QByteArray PdfBytes(const QTextDocument& document);

class TForm9 : public platform::Form {
public:
    explicit TForm9(EditorProgram& program);

    platform::HiddenLabel Label1;          // the task file's name, filled before the window is shown
    QPrintPreviewWidget* PrintPreview1;
    QPushButton* Button1;                  // "Печать…"
    QPushButton* Button2;                  // "Сохранить PDF…"
    QPushButton* Button3;                  // "Закрыть"
    platform::SaveDialog SaveDialog1;
    QTextDocument Document;                // the task in readable form

    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    EditorProgram& program_;
    QPrinter previewPrinter_;
};

}  // namespace editor
