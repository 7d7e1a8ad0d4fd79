#include "EditorProgram.h"

#include "Application.h"
#include "ErrorBox.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit13.h"

#include <QApplication>

namespace editor {

// The criteria window comes after the password window, the print window last.
EditorProgram::EditorProgram()
{
    Form1 = std::make_unique<TForm1>(*this);
    Form2 = std::make_unique<TForm2>(*this);
    Form3 = std::make_unique<TForm3>(*this);
    Form4 = std::make_unique<TForm4>(*this);
    Form5 = std::make_unique<TForm5>(*this);
    Form6 = std::make_unique<TForm6>(*this);
    Form8 = std::make_unique<TForm8>(*this);
    Form7 = std::make_unique<TForm7>(*this);
    Form9 = std::make_unique<TForm9>(*this);
    Form10 = std::make_unique<TForm10>(*this);
    Form11 = std::make_unique<TForm11>();
    Form13 = std::make_unique<TForm13>(*this);
}

EditorProgram::~EditorProgram() = default;

void EditorProgram::Close() { Form1->close(); }

void EditorProgram::End()
{
    if (ended_)
        return;
    ended_ = true;
    platform::EndProgram({Form2.get(), Form3.get(), Form4.get(), Form5.get(), Form6.get(),
                          Form7.get(), Form8.get(), Form9.get(), Form10.get(), Form11.get(), Form13.get()});
}

std::unique_ptr<EditorProgram> StartEditor(QApplication& application, const QString& fileName)
{
    platform::SetUpApplication(application, QStringLiteral("taskeditor"));
    auto program = std::make_unique<EditorProgram>();
    TForm1* main = program->Form1.get();
    main->show();
    if (!fileName.isEmpty())
        platform::RunHandler(main, [&] { main->OpenFile(fileName); });
    return program;
}

}  // namespace editor
