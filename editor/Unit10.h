// The results window: the records of a results journal folder as a table the
// teacher can sort, narrow to one task file, read again and save as one CSV
// file; a row opens that student's answers. For one task file it shows, in
// place of the records, how each of its questions was answered; pointed at
// that task file, it shows the questions' and the answers' texts too.
//
// The folder is read in steps on the event loop (LoadPacing), so the window
// answers all the while a flood of names is read; a reading that goes on
// for a while shows its progress and "Отмена" in the table's place. The
// reading stops at the bounds of journal::FolderBounds, and the line under
// the table says how many names it left unread.
#pragma once

#include "AnswersDialog.h"
#include "FileDialogs.h"
#include "FileOwner.h"
#include "RecordDoubts.h"
#include "Form.h"
#include "JournalFolder.h"
#include "LoadPacing.h"
#include "ResultRecord.h"
#include "TaskContent.h"

#include <QString>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QTableWidget;

namespace editor {

class EditorProgram;
class ProgressPage;

class TForm10 : public platform::Form {
public:
    explicit TForm10(EditorProgram& program);
    ~TForm10() override;

    static constexpr std::size_t LargestRecordFile = journal::LargestRecordFile;

    QLabel* Label1;           // "&Файл задания", the filter's buddy
    QComboBox* ComboBox1;     // all task files, or one
    QCheckBox* CheckBox1;     // "По &вопросам": StringGrid2 for StringGrid1; only for one task file
    // "Учитывать &подозрительные": the records with a reason in "Проверка"
    // count in the average and the table by question; off at first
    QCheckBox* CheckBox2;
    QStackedWidget* Tables;   // StringGrid1 or StringGrid2
    QTableView* StringGrid1;  // one row per record
    // "Вопрос", "Задан", "Верно", "Процент": one row per question the shown
    // records asked, hardest first
    QTableWidget* StringGrid2;
    QProgressBar* ProgressBar1;  // a long reading's progress, with "Отмена", in the tables' place
    QPushButton* Button5;     // "Отмена", Escape too: stops reading, back to the main window
    QLabel* Label3;           // "Проверка: …", the reasons to doubt the current row; empty for none
    QLabel* Label2;           // "Записей: N, средний процент: P"
    QPushButton* Button3;     // "&Обновить", also F5
    QPushButton* Button4;     // "Файл за&дания…": the task file of the records, behind its password
    QPushButton* Button1;     // "&Сохранить таблицу…"
    QPushButton* Button2;     // "&Закрыть"
    TAnswers* Answers;        // the answers of the row double-clicked
    platform::SaveDialog SaveDialog1;
    platform::OpenDialog OpenDialog1;  // the task file
    QTimer Timer1;            // the next step of reading the folder
    LoadPacing Pacing;
    journal::FolderBounds Bounds;

    // Reads the records of `folder` as journal::JournalFolderReading does:
    // the files named as the player names records (nothing else there is
    // looked at), each file once, a regular file of at most
    // LargestRecordFile bytes opened by that very name; any of them that is
    // not a record is counted as skipped. A folder read in the first step
    // shows at once, a longer one once it is read. The rows come sorted by
    // date and time, every task file shown.
    void LoadFolder(const QString& folder);
    // Whether the folder is still being read.
    bool IsLoading() const { return reading_ != nullptr; }

    void ComboBox1Change();
    void CheckBox1Click();
    void CheckBox2Click();
    void StringGrid1DblClick();  // also Enter on a row
    // Ctrl+1 … Ctrl+0: sorts by `column` as a click on its title does.
    void SortByColumn(int column);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    // Reads the task file `fileName`, chosen by "Файл задания…" and let
    // through its password, and shows its records: the table by question
    // gains the questions' texts, the answers their texts, the title its name.
    void TakeTaskFile(const QString& fileName);
    void Timer1Timer();

protected:
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Reading;

    void ReadRecords(std::function<void()> show);
    void ReadStep();
    void ShowReadingPage();
    void FinishReading();
    void StopReading();
    void ShowProgress();
    qint64 Now() const;
    void CheckRecords();
    void ShowDoubtsOfCurrent();
    std::vector<const journal::ResultRecord*> CountedRecords() const;
    void FillTable(int sortColumn, Qt::SortOrder order);
    void FitColumns();
    void ShowColumn(int column, bool shown);
    void FillFilter(const QString& taskFile);
    void ShowSummary();
    void FillQuestionTable();
    std::vector<const journal::ResultRecord*> ShownRecords() const;
    bool TaskShown() const;
    const taskfile::TaskContent* TaskOf(const journal::ResultRecord& record) const;
    std::vector<std::string> QuestionTexts() const;
    QString TableFileName(const QString& table) const;

    EditorProgram& program_;
    QStandardItemModel* table_;
    QSortFilterProxyModel* shown_;
    QString folder_;
    std::vector<journal::ResultRecord> records_;
    std::vector<QString> fileNamesOfRecords_;  // beside records_
    std::vector<files::FileOwner> ownersOfRecords_;  // beside records_: who owns each file read
    std::vector<std::vector<std::string>> doubts_;   // beside records_: the reasons to doubt each
    int skipped_ = 0;
    QString taskName_;              // the task file read, without its folder; empty: none
    taskfile::TaskContent task_;    // what it holds
    std::size_t unread_ = 0;   // names a bound left unread
    bool moreUnread_ = false;  // more than that
    ProgressPage* progress_;   // in the tables' place while the folder is read
    std::unique_ptr<Reading> reading_;
    std::string taskFingerprint_;   // of its bytes as read
    std::vector<bool> hiddenColumns_;  // of the table of records, by its titles' menu
    std::vector<int> wholeWidths_;  // of each column's contents and title; empty until measured shown
};

}  // namespace editor
