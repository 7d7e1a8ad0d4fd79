// The player's main window: opens a task file, loads it into the task line
// list and hands over to the run window its kind marker names.
#pragma once

#include "FileDialogs.h"
#include "Form.h"
#include "RunPlan.h"
#include "TaskLines.h"
#include "TaskOptions.h"

#include <QTimer>

#include <string>

class PlayerProgram;
class QAction;
class QMenu;
class QMenuBar;

class TForm1 : public platform::Form {
public:
    explicit TForm1(PlayerProgram& program);

    QMenuBar* MainMenu1;
    QMenu* N1;    // "Файл"
    QAction* N2;  // "Открыть"
    QAction* N3;  // "Выход"
    platform::OpenDialog OpenDialog1;
    QTimer Timer2;

    TaskLineList TaskLines;
    int LineCounter = 0;
    // The task file last loaded, as it was chosen: the one a run is of.
    QString TaskFileName;
    // The SHA-256 of every byte of that file as it was loaded, for the
    // results journal; empty when the load did not read it whole.
    std::string TaskFingerprint;
    // The options of the task file last loaded; the defaults when it has none.
    taskfile::TaskOptions Options;
    // What the run asks, drawn as the kind dispatch starts it; before that
    // question 1 alone, which every run asks.
    taskfile::RunPlan Plan{{1}, {taskfile::AnswersInFileOrder}};

    void N2Click();
    void N3Click();
    // "Открыть" with `fileName` chosen in the open dialog, which keeps it as
    // its last name; for a name given when the program starts.
    void OpenFile(const QString& fileName);
    void Timer2Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void OpenChosenFile(const QString& fileName);
    void LoadTaskFile(const QString& fileName);
    void CountStoredLines();
    void StoreBodyLine();

    PlayerProgram& program_;
    // The kind dispatch runs once after start-up and after every load, until a
    // recognised kind marker has started a run; a waiting window uses no
    // processor time.
    bool kindDispatchEnabled_ = false;
};
