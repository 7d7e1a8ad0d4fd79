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

PlayerProgram::PlayerProgram()
{
    Form1 = std::make_unique<TForm1>(*this);
    Form2 = std::make_unique<TForm2>(*this);
    Form3 = std::make_unique<TForm3>(*this);
    Form4 = std::make_unique<TForm4>(*this);
    Form5 = std::make_unique<TForm5>(*this);
    Form6 = std::make_unique<TForm6>(*this);
    Form7 = std::make_unique<TForm7>(*this);
}

PlayerProgram::~PlayerProgram() = default;

void PlayerProgram::Close() { Form1->close(); }

void PlayerProgram::End()
{
    if (ended_)
        return;
    ended_ = true;
    platform::EndProgram({Form2.get(), Form3.get(), Form4.get(), Form5.get(), Form6.get(),
                           Form7.get()});
}

std::unique_ptr<PlayerProgram> StartPlayer(QApplication& application, const QString& fileName)
{
    platform::SetUpApplication(application, QStringLiteral("taskplayer"));
    auto program = std::make_unique<PlayerProgram>();
    TForm1* main = program->Form1.get();
    main->show();
    if (!fileName.isEmpty())
        platform::RunHandler(main, [&] { main->OpenFile(fileName); });
    return program;
}
