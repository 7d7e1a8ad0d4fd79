// The results window: the records of a results journal folder as a table the
// teacher can sort, narrow to one task file and save as one CSV file.
#pragma once

#include "FileDialogs.h"
#include "Form.h"
#include "ResultRecord.h"

#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace editor {

class EditorProgram;

class TForm10 : public platform::Form {
public:
    explicit TForm10(EditorProgram& program);

    QLabel* Label1;           // "Файл задания"
    QComboBox* ComboBox1;     // all task files, or one
    QTableView* StringGrid1;  // one row per record
    QLabel* Label2;           // "Записей: N, средний процент: P"
    QPushButton* Button1;     // "Сохранить таблицу…"
    QPushButton* Button2;     // "Закрыть"
    platform::SaveDialog SaveDialog1;

    // Reads every record file in `folder`; anything else there is counted as
    // skipped. The rows come sorted by date and time.
    void LoadFolder(const QString& folder);

    void ComboBox1Change();
    void Button1Click();
    void Button2Click();

protected:
    void FormClose() override;

private:
    void ReadRecords(const QString& folder);
    void FillTable();
    void FillFilter();
    void ShowSummary();
    std::vector<const taskfile::ResultRecord*> ShownRecords() const;

    EditorProgram& program_;
    QStandardItemModel* table_;
    QSortFilterProxyModel* shown_;
    std::vector<taskfile::ResultRecord> records_;
    std::vector<QString> fileNamesOfRecords_;  // beside records_
    int skipped_ = 0;
};

}  // namespace editor
