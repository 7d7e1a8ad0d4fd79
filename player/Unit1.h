// The player's main window: opens a task file, loads it into the task line
// list and hands over to the run window its kind marker names.
#pragma once

#include "FileDialogs.h"
#include "Form.h"
#include "RunPlan.h"
#include "PlayerLines.h"
#include "TaskOptions.h"

#include <QTimer>

#include <string>

class QAction;
class QMenu;
class QMenuBar;

namespace player {

class PlayerProgram;

class TForm1 : public platform::Form {
public:
    explicit TForm1(PlayerProgram& program);

    QMenuBar* MainMenu1;
    QMenu* N1;    // "Файл"
    QAction* N2;  // "Открыть"
    QAction* N3;  // "Выход"
    platform::OpenDialog OpenDialog1;
    QTimer Timer2;

    // The task line list, as the program's run holds it (Run.h).
    const PlayerLines& TaskLines;
    int LineCounter = 0;
    // The run's options and plan, drawn as the kind dispatch starts it.
    const taskfile::TaskOptions& Options;
    const taskfile::RunPlan& Plan;

    void N2Click();
    void N3Click();
    // "Открыть" with `fileName` chosen in the open dialog, which keeps it as
    // its last name; for a name given when the program starts.
    void OpenFile(const QString& fileName);
    void Timer2Timer();

    // The holders a load writes into the other windows, from the run: the
    // grade lines, and the lines stored since the last load at the line
    // counter.
    void WriteGradeLines();
    void CountStoredLines();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void OpenChosenFile(const QString& fileName);
    void LoadTaskFile(const QString& fileName);
    void StoreBodyLine();

    PlayerProgram& program_;
    // The kind dispatch runs once after start-up and after every load, until a
    // recognised kind marker has started a run; a waiting window uses no
    // processor time.
    bool kindDispatchEnabled_ = false;
};

}  // namespace player
