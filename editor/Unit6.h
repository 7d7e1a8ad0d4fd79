// The line editor: the lines of a re-opened task file as plain text, one
// line per row, saved back over the same file.
//
// Rows 0 to 4 hold the grade lines, row 5 the kind marker, row 6 the
// password, then the body lines; saving goes by row position, up to and
// including the first empty row from row 5 on.
//
// A line holding line breaks (a question typed on several lines) stays one
// row, its breaks shown as marks (TRowView), and is saved as the bytes that
// were read.
//
// A long file is read in steps on the event loop, so the window answers all
// the while (LoadPacing); a load that goes on for a while shows its progress
// and "Отмена". Rows read in more than one step are shown in a step of their
// own: showing millions of rows takes a pass over all of them. A row too long to edit puts the window into viewing only: every
// such row is shown cut, and nothing can be saved.
//
// The task options in the filler are kept as read and written back with the
// rows; "Параметры…" changes them.
#pragma once

#include "Form.h"
#include "HiddenLabel.h"
#include "LoadPacing.h"
#include "TaskOptions.h"

#include <QTimer>
#include <functional>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedLayout;

namespace editor {

class EditorProgram;
class ProgressPage;
class TRowView;

// Rows longer than this many characters are shown cut, and the file opens
// for viewing only.
constexpr int LongRowLimit = 100000;

class TForm6 : public platform::Form {
public:
    explicit TForm6(EditorProgram& program);
    ~TForm6() override;

    QLabel* Label2;        // "Строки длиннее 100 000 знаков: ...", only when viewing only
    TRowView* Memo1;       // one row per line, no wrapping
    QProgressBar* ProgressBar1;  // a long load's progress, with "Отмена"
    QPushButton* Button3;  // "Отмена", Escape too: stops loading, back to the main window
    QPushButton* Button2;  // "Сохранить изменения"
    QPushButton* Button4;  // "Параметры…": the task options window
    QPushButton* Button1;  // "Выход"
    platform::HiddenLabel Label1;  // the file name, filled before the window is shown
    QFrame* Bevel1;
    QTimer Timer1;         // the next step of loading
    LoadPacing Pacing;
    // The options of the file as loaded, or as the options window last set
    // them; saved with the rows.
    taskfile::TaskOptions Options;
    // The milliseconds loading goes by, on a steady clock; empty for the
    // real one.
    std::function<qint64()> LoadClock;

    // The text of a row as the memo shows it; past the last row, empty.
    QString Row(int row) const;
    // Whether rows are still being read into the memo.
    bool IsLoading() const { return load_ != nullptr; }
    // Whether the file holds a row too long to edit, so it is only shown.
    bool IsViewOnly() const { return viewOnly_; }

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Timer1Timer();

    // Rows or options the user changed since they were shown.
    bool WouldLoseWork() const override;

protected:
    void FormShow() override;
    void FormClose() override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Load;

    void StartLoading();
    void ReadHead();
    void LoadStep();
    bool ReadPart();
    void FinishLoading();
    void StopLoading();
    void ShowProgress();
    void SetViewOnly(bool viewOnly);
    qint64 Now() const;
    bool RefuseBrokenHead();
    // True when the password row gives the file the password it had, or the
    // teacher answers "Да" to saving another.
    bool ConfirmPasswordChange();

    EditorProgram& program_;
    QStackedLayout* rows_;  // the memo, or the progress while rows load
    ProgressPage* progress_;
    std::unique_ptr<Load> load_;
    bool viewOnly_ = false;
    taskfile::TaskOptions loadedOptions_;
    std::string loadedPassword_;  // the password row as shown at load
};

}  // namespace editor
