// The player: its seven windows, each kept until the program ends once made:
// the main window at start-up, the others when first asked for. The first, TForm1, is the main window; closing it ends the
// program. Windows reach each other through this object.
//
// The classes live in namespace player, as the editor's live in namespace
// editor, so that one program (a test) can hold both programs' windows side
// by side.
#pragma once

#include "Run.h"
#include "SeededRandom.h"
#include "WindowOnDemand.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QApplication;

namespace player {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;

class PlayerProgram {
public:
    PlayerProgram();
    ~PlayerProgram();

    // Closes the main window, which ends the program.
    void Close();
    // Hides every window and leaves the event loop; called as the main window closes.
    void End();
    bool Ended() const { return ended_; }

    // The run of the task file loaded: the windows show it, and fill the
    // holders the other windows read from it; its outcome is graded as the
    // result window grades it. Made before the windows and gone after them.
    Run TaskRun;

    // Each window is the TFormN of its UnitN module. The main window is made
    // with the program, every other one when it is first asked for.
    std::unique_ptr<TForm1> Form1;  // the main window: opens and loads a task file
    platform::WindowOnDemand<TForm2> Form2;   // the test run
    platform::WindowOnDemand<TForm3> Form3;   // the knowledge-check run
    platform::WindowOnDemand<TForm4> Form4;   // the password gate before the result
    platform::WindowOnDemand<TForm5> Form5;   // the result and its grade
    platform::WindowOnDemand<TForm6> Form6;   // the review of every answer ("Ошибки")
    platform::WindowOnDemand<TForm7> Form7;   // the student's name ("Ученик"), when a results journal is kept

    // What a run's plan is drawn from: seeded by the operating system when a
    // plan first draws, so no two runs ask alike and a start asks the system
    // nothing; tests seed it themselves.
    files::SeededOnFirstDraw Random;
    // The clock a run is timed by, and how often a run with a time limit
    // looks at it; tests run their own clock.
    std::function<std::chrono::steady_clock::time_point()> RunClock = std::chrono::steady_clock::now;
    std::chrono::milliseconds TickInterval{1000};

private:
    bool ended_ = false;
};

// The program's start, up to its shown main window: names the program, loads
// the translations, checks the text codec and makes the main window. A
// non-empty `fileName` is then opened as "Файл" / "Открыть" opens a chosen
// file, errors included.
std::unique_ptr<PlayerProgram> StartPlayer(QApplication& application,
                                           const QString& fileName = QString());

}  // namespace player
