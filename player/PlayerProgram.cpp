/*
 * Ties the player's windows to one program object, from start to end. The main window is made at
 * once, the others by makers that hold a reference to the program, so it must stay where it was
 * built.
 */
#include "PlayerProgram.h"

#include "Application.h"
#include "ErrorBox.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

#include <QApplication>

namespace player {

PlayerProgram::PlayerProgram()
    : TaskRun([this](const QString& percentage) { return Form5->GradeToShow(percentage); }),
      Form2(platform::MakerOf<TForm2>(*this)), Form3(platform::MakerOf<TForm3>(*this)),
      Form4(platform::MakerOf<TForm4>(*this)), Form5(platform::MakerOf<TForm5>(*this)),
      Form6(platform::MakerOf<TForm6>(*this)), Form7(platform::MakerOf<TForm7>(*this))
{
    Form1 = std::make_unique<TForm1>(*this);
}

// Defaulted here, where the unit headers are included, because deleting Form1 needs the whole
// TForm1.
PlayerProgram::~PlayerProgram() = default;

void PlayerProgram::Close() { Form1->close(); }

void PlayerProgram::End()
{
    if (ended_)
        return;
    ended_ = true;
    // IfMade keeps the end from making windows that were never asked for.
    platform::EndProgram({Form2.IfMade(), Form3.IfMade(), Form4.IfMade(), Form5.IfMade(), Form6.IfMade(),
                           Form7.IfMade()});
}

std::unique_ptr<PlayerProgram> StartPlayer(QApplication& application, const QString& fileName)
{
    platform::SetUpApplication(application, QStringLiteral("taskplayer"));
    auto program = std::make_unique<PlayerProgram>();
    TForm1* main = program->Form1.get();
    main->show();
    // Opened after show(), so the guard has a shown main window to work with.
    if (!fileName.isEmpty())
        platform::RunHandler(main, [&] { main->OpenFile(fileName); });
    return program;
}

}  // namespace player
