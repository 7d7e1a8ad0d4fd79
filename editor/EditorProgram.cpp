/*
 * Starts the editor, holds its windows and ends it. StartEditor sets up the application before
 * making the program object, whose constructor builds the main window itself and gives the others
 * makers to run on demand. End passes those others to the shared shutdown.
 */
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
#include "Unit12.h"
#include "Unit13.h"

#include <QApplication>

namespace editor {

using WindowOnDemand11 = platform::WindowOnDemand<TForm11>::Owned;
using WindowOnDemand12 = platform::WindowOnDemand<TForm12>::Owned;

EditorProgram::EditorProgram()
    : Form2(platform::MakerOf<TForm2>(*this)), Form3(platform::MakerOf<TForm3>(*this)),
      Form4(platform::MakerOf<TForm4>(*this)), Form5(platform::MakerOf<TForm5>(*this)),
      Form6(platform::MakerOf<TForm6>(*this)), Form7(platform::MakerOf<TForm7>(*this)),
      Form8(platform::MakerOf<TForm8>(*this)), Form9(platform::MakerOf<TForm9>(*this)),
      Form10(platform::MakerOf<TForm10>(*this)),
      Form11([] { return WindowOnDemand11(new TForm11, [](TForm11* form) { delete form; }); }),
      Form12([] { return WindowOnDemand12(new TForm12, [](TForm12* form) { delete form; }); }),
      Form13(platform::MakerOf<TForm13>(*this))
{
    // Form1 is declared first, so the initializer list would build it before the other windows'
    // makers; here its constructor gets a program with every other member ready.
    Form1 = std::make_unique<TForm1>(*this);
}

// Defaulted here because unique_ptr needs TForm1 complete to delete it.
EditorProgram::~EditorProgram() = default;

void EditorProgram::Close() { Form1->close(); }

void EditorProgram::End()
{
    if (ended_)
        return;
    // Set before the windows are ended, so a call back into End meanwhile returns at once.
    ended_ = true;
    platform::EndProgram({Form2.IfMade(), Form3.IfMade(), Form4.IfMade(), Form5.IfMade(), Form6.IfMade(),
                          Form7.IfMade(), Form8.IfMade(), Form9.IfMade(), Form10.IfMade(), Form11.IfMade(),
                          Form12.IfMade(), Form13.IfMade()});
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
