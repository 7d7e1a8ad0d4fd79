// The editor: its windows, each kept until the program ends once made: the
// main window at start-up, the others when first asked for. The first, TForm1, is the main window; closing
// it ends the program. Windows reach each other through this object.
//
// The classes live in namespace editor so that one program (a test) can hold
// the editor's windows and the player's side by side.
#pragma once

#include "WindowOnDemand.h"

#include <QString>

#include <memory>

class QApplication;

namespace editor {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;

class EditorProgram {
public:
    EditorProgram();
    ~EditorProgram();

    // Closes the main window, which ends the program.
    void Close();
    // Hides every window and leaves the event loop; called as the main window closes.
    void End();
    bool Ended() const { return ended_; }

    // Each window is the TFormN of its UnitN module. The main window is made
    // with the program, every other one when it is first asked for.
    std::unique_ptr<TForm1> Form1;              // the main window: password, "Тест" or "Проверочная работа", the menu
    platform::WindowOnDemand<TForm2> Form2;     // About ("О программе")
    platform::WindowOnDemand<TForm3> Form3;     // Help ("Помощь")
    platform::WindowOnDemand<TForm4> Form4;     // test authoring
    platform::WindowOnDemand<TForm5> Form5;     // knowledge-check authoring
    platform::WindowOnDemand<TForm6> Form6;     // the line editor of a re-opened task file
    platform::WindowOnDemand<TForm7> Form7;     // the grading criteria, and the grade lines they write
    platform::WindowOnDemand<TForm8> Form8;     // the password window of a re-opened or printed task file
    platform::WindowOnDemand<TForm9> Form9;     // the print window ("Печать задания")
    platform::WindowOnDemand<TForm10> Form10;   // the results window: a results journal folder as a table
    // The task options, over the criteria window or the line editor. Last, so
    // it goes first, before the window it is a dialog of.
    platform::WindowOnDemand<TForm11> Form11;
    // The password typed again before a new task file is saved, over the
    // criteria window. Last too, so it goes before that window.
    platform::WindowOnDemand<TForm12> Form12;
    // The import's report on a question bank of another program.
    platform::WindowOnDemand<TForm13> Form13;

private:
    bool ended_ = false;
};

// The program's start, up to its shown main window: names the program, loads
// the translations and makes the main window. A non-empty `fileName` is then
// opened as "Файл" / "Открыть" opens a chosen file, errors included.
std::unique_ptr<EditorProgram> StartEditor(QApplication& application,
                                           const QString& fileName = QString());

}  // namespace editor
