/*
 * Asks for the student's name before a run and files the record of that run afterwards, as long as
 * a journal folder is set. BeginRun fixes the folder for the run and either shows the run window
 * directly or keeps it aside until Button1Click accepts a name. RecordRun builds one record from
 * that name and the outcome and tries the journal folder, then the fallback folder. BeginRun has
 * to come first, since the other two rely on the folder and the window it stored.
 */
#include "Unit7.h"

#include "Conversions.h"
#include "DefaultButton.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "Journal.h"
#include "PlayerProgram.h"
#include "RunOutcome.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace player {

TForm7::TForm7(PlayerProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Ученик"));
    SetColor(QColor(192, 192, 192));
    resize(460, 180);

    Label1 = new QLabel(QStringLiteral("Фамилия и имя:"), this);
    Edit1 = new QLineEdit(this);
    QFont nameFont = Edit1->font();
    nameFont.setPointSize(14);
    Edit1->setFont(nameFont);
    Edit1->setAccessibleName(QStringLiteral("Фамилия и имя"));
    Edit1->setValidator(new platform::Cp1251Validator(Edit1));
    Label1->setBuddy(Edit1);
    Button1 = new QPushButton(QStringLiteral("Начать"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    layout->addStretch();

    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm7::Button1Click));
    platform::MakeDefaultButton(Button1);
}

// The settings are read as each run begins, so a journal switched on or off
// counts from the next task file opened.
void TForm7::BeginRun(QWidget* run)
{
    journalFolder_ = JournalFolder();
    if (journalFolder_.isEmpty()) {
        run->show();
        return;
    }
    // Button1Click shows this window, so it has to be set before the form appears.
    runWindow_ = run;
    show();
}

void TForm7::FormShow() { Edit1->setFocus(); }

void TForm7::Button1Click()
{
    // Trimming serves this test alone: a name of nothing but spaces is refused, while Record takes
    // the text of Edit1 as typed.
    if (Edit1->text().trimmed().isEmpty()) {
        platform::ShowMessageBox(this, windowTitle(), QStringLiteral("Введите фамилию и имя."));
        Edit1->setFocus();
        return;
    }
    hide();
    runWindow_->show();
}

journal::ResultRecord TForm7::Record(const QDateTime& now, const RunOutcome& outcome) const
{
    // The values go in by position, so their order has to follow journal::ResultRecord; several
    // neighbours are plain strings, and two of them swapped would still compile.
    return {now.toString(QStringLiteral("dd.MM.yyyy")).toStdString(),
            now.toString(QStringLiteral("HH:mm:ss")).toStdString(),
            Edit1->text().toStdString(),
            HostName().toStdString(),
            LoginName().toStdString(),
            QFileInfo(outcome.taskFile).fileName().toStdString(),
            std::string(taskfile::KindName(outcome.kind)),
            platform::IntToStr(outcome.questions).toStdString(),
            platform::IntToStr(outcome.correct).toStdString(),
            outcome.percentage.toStdString(),
            outcome.grade.toStdString(),
            outcome.answers,
            outcome.asked,
            outcome.seconds,
            outcome.state,
            true,
            outcome.taskFingerprint};
}

void TForm7::RecordRun(QWidget* owner, const RunOutcome& outcome)
{
    if (journalFolder_.isEmpty())
        return;
    // One reading of the clock gives both the record's date and time and the stamp, and the bytes
    // are built once, so the second try writes the same record as the first.
    const QDateTime now = Clock();
    const std::string bytes = journal::ResultRecordBytes(Record(now, outcome));
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString refused;
    try {
        WriteRecordFile(journalFolder_, stamp, bytes);
        return;
    } catch (const std::exception& error) {
        refused = platform::ErrorText(error);
    }
    // The box comes after the second try, so that it can tell the teacher
    // where to collect the record.
    const QString fallback = FallbackFolder();
    QString text;
    try {
        const QString path = WriteRecordFile(fallback, stamp, bytes);
        // One arg call with both strings fills the places in a single pass, so a "%2" inside the
        // error text is not taken for a place.
        text = QStringLiteral("%1\n\nРезультат сохранён в другом месте:\n%2").arg(refused, path);
    } catch (const std::exception& error) {
        text = QStringLiteral("%1\n\nСохранить результат в другом месте (%2) тоже не удалось: %3")
                   .arg(refused, fallback, platform::ErrorText(error));
    }
    platform::ShowErrorBox(owner, text);
}

void TForm7::FormClose() { program_.Close(); }

}  // namespace player
