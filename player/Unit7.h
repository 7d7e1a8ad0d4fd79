// The student window: with a results journal kept in the classroom, the
// student's name is asked for after a task file has loaded and before its
// first question; at the end of the run the record of it goes to the journal,
// and so does the record of a run the student leaves before its end.
#pragma once

#include "Form.h"
#include "ResultRecord.h"

#include <QDateTime>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace player {

class PlayerProgram;
struct RunOutcome;

class TForm7 : public platform::Form {
public:
    explicit TForm7(PlayerProgram& program);

    QLabel* Label1;        // "Фамилия и имя:"
    QLineEdit* Edit1;      // the student's name
    QPushButton* Button1;  // "Начать"

    // The moment a record is stamped with; tests set a fixed one.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    // Shows the run window `run` at once when no journal is kept, otherwise
    // this window first.
    void BeginRun(QWidget* run);
    // The record of the run that just ended or was left, when a journal is kept. When
    // the journal folder cannot take it, the record
    // goes to the fallback folder and the error box says why and where it
    // went (or that it went nowhere); the run goes on either way.
    // `owner` is the run window, still on screen.
    void RecordRun(QWidget* owner, const RunOutcome& outcome);

    void Button1Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    journal::ResultRecord Record(const QDateTime& now, const RunOutcome& outcome) const;

    PlayerProgram& program_;
    QString journalFolder_;      // empty: no journal for this run
    QWidget* runWindow_ = nullptr;
};

}  // namespace player
