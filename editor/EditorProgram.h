// The editor: its windows, created in a fixed order at start-up and
// kept until the program ends. The first, TForm1, is the main window; closing
// it ends the program. Windows reach each other through this object.
//
// The classes live in namespace editor so that one program (a test) can hold
// the editor's windows and the player's side by side.
#pragma once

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

    // Each window is the TFormN of its UnitN module.
    std::unique_ptr<TForm1> Form1;    // the main window: password, "Тест" or "Проверочная работа", the menu
    std::unique_ptr<TForm2> Form2;    // About ("О программе")
    std::unique_ptr<TForm3> Form3;    // Help ("Помощь")
    std::unique_ptr<TForm4> Form4;    // test authoring
    std::unique_ptr<TForm5> Form5;    // knowledge-check authoring
    std::unique_ptr<TForm6> Form6;    // the line editor of a re-opened task file
    std::unique_ptr<TForm7> Form7;    // the grading criteria, and the grade lines they write
    std::unique_ptr<TForm8> Form8;    // the password window of a re-opened or printed task file
    std::unique_ptr<TForm9> Form9;    // the print window ("Печать задания")
    std::unique_ptr<TForm10> Form10;  // the results window: a results journal folder as a table
    // The task options, over the criteria window or the line editor. Last, so
    // it goes first, before the window it is a dialog of.
    std::unique_ptr<TForm11> Form11;
    // The import's report on a question bank of another program (TForm12 is
    // left free for a window of its own).
    std::unique_ptr<TForm13> Form13;

private:
    bool ended_ = false;
};

// The program's start, up to its shown main window: names the program, loads
// the translations and creates every window. A non-empty `fileName` is then
// opened as "Файл" / "Открыть" opens a chosen file, errors included.
std::unique_ptr<EditorProgram> StartEditor(QApplication& application,
                                           const QString& fileName = QString());

}  // namespace editor
