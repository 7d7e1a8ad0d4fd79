#include "Unit6.h"

#include "EditorProgram.h"
#include "Encoding.h"
#include "ErrorBox.h"
#include "Look.h"
#include "Memo.h"
#include "TaskFile.h"
#include "TaskFileReader.h"
#include "TaskFileWriter.h"
#include "Unit8.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace editor {

namespace {
const QString CrLf = QStringLiteral("\r\n");
const QChar CrLfMark(0x21B5);  // ↵
const QChar CrMark(0x240D);    // ␍
const QChar LfMark(0x240A);    // ␊

// The memo as a list of rows: Enter always starts a new row (Shift+Enter
// would otherwise break a row in two without making a new one), and rows
// copied from it, break marks included, can be pasted back.
class LineMemo : public TMemo {
public:
    using TMemo::TMemo;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && event->modifiers() & Qt::ShiftModifier) {
            QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                            event->text(), event->isAutoRepeat(), event->count());
            TMemo::keyPressEvent(&plain);
            event->setAccepted(plain.isAccepted());
            return;
        }
        TMemo::keyPressEvent(event);
    }

    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        if (!source->hasText())
            return false;
        QString text = source->text();
        text.remove(CrLfMark).remove(CrMark).remove(LfMark);
        return platform::IsCp1251(text);
    }
};

// Empty rows that follow the loaded lines: the memo starts with eleven, and
// each body line takes the place of one and adds one behind it.
constexpr int StartRows = 11;
constexpr int RowsBeforeBody = taskfile::GradeLineCount + 2;
}  // namespace

QString ShownRow(QString line)
{
    if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) {
        line.replace(CrLf, CrLfMark);
        line.replace(QLatin1Char('\r'), CrMark).replace(QLatin1Char('\n'), LfMark);
    }
    return line;
}

QString StoredRow(QString row)
{
    row.replace(CrLfMark, CrLf);
    return row.replace(CrMark, QLatin1Char('\r')).replace(LfMark, QLatin1Char('\n'));
}

TForm6::TForm6(EditorProgram& program) : program_(program)
{
    setWindowTitle(QStringLiteral("Редактор вопросов"));
    SetColor(QColor(192, 220, 255));
    resize(720, 520);

    Memo1 = new LineMemo(windowTitle(), this);
    Memo1->setFont(EditorFont(11, false));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QString(StartRows - 1, QLatin1Char('\n')));

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    Button2 = MakeButton(QStringLiteral("Сохранить изменения"), this);
    Button1 = MakeButton(QStringLiteral("Выход"), this);
    for (QPushButton* button : {Button2, Button1})
        button->setFont(EditorFont(12));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);

    Label1.Caption = QStringLiteral("Label1");

    connect(Button2, &QPushButton::clicked, this, platform::Handler(this, &TForm6::Button2Click));
    connect(Button1, &QPushButton::clicked, this, platform::Handler(this, &TForm6::Button1Click));
}

QString TForm6::Row(int row) const
{
    const QTextBlock block = Memo1->document()->findBlockByNumber(row);
    return block.isValid() ? block.text() : QString();
}

// The rows are gathered as one text and given to the memo once: a body of
// thousands of lines costs one layout, not one per row. Whatever was read
// before an error is shown all the same.
void TForm6::FormShow()
{
    Memo1->setFocus();
    QString rows;
    int filled = 0;
    const auto showRows = [&] {
        const int empty = filled < RowsBeforeBody ? StartRows - filled : StartRows - RowsBeforeBody;
        rows += QString(empty - 1, QLatin1Char('\n'));
        Memo1->setPlainText(rows);
    };
    try {
        ReadRows(rows, filled);
    } catch (...) {
        showRows();
        throw;
    }
    showRows();
}

// Adds each row read to `rows`, ended by a line break, and counts it in
// `filled`.
void TForm6::ReadRows(QString& rows, int& filled)
{
    const auto addRow = [&](const QString& row) {
        rows += row;
        rows += QLatin1Char('\n');
        ++filled;
    };
    taskfile::TaskFileReader reader;
    reader.OpenTaskFile(QFile::encodeName(Label1.Caption).toStdString());
    for (int line = 0; line < taskfile::GradeLineCount; ++line)
        addRow(platform::FromCp1251(reader.ReadFixedLine()));
    reader.SkipLines(taskfile::FillerLineCount);
    addRow(ShownRow(platform::FromCp1251(taskfile::Unscramble(reader.ReadFixedLine()))));
    reader.ReadFixedLine();  // the password line: the password window's holder has it
    addRow(ShownRow(program_.Form8->Label2.Caption));

    // The body is read in one block and unscrambled in one pass.
    std::string body;
    std::vector<std::size_t> ends;
    const auto addBody = [&] {
        std::size_t start = 0;
        for (const std::size_t end : ends) {
            addRow(ShownRow(platform::FromCp1251(std::string_view(body).substr(start, end - start))));
            start = end;
        }
    };
    try {
        taskfile::ReadUnscrambledBody(reader, body, ends);
    } catch (...) {
        addBody();
        throw;
    }
    addBody();
    reader.CloseTaskFile();
}

// Goes by row position only: the first five rows are the grade lines, and
// from row 5 on every row is written up to and including the first empty
// one. The writer replaces the file only once everything is on disk, so a
// failed save leaves it as it was, and the rows stay for another try.
void TForm6::Button2Click()
{
    taskfile::TaskFileWriter writer;
    writer.CreateTaskFile(QFile::encodeName(Label1.Caption).toStdString());
    QTextBlock block = Memo1->document()->firstBlock();
    const auto nextRow = [&block] {
        const QString row = block.isValid() ? block.text() : QString();
        if (block.isValid())
            block = block.next();
        return row;
    };
    // Grade lines are plain: a break mark there is refused rather than
    // splitting the line and shifting every line after it.
    for (int line = 0; line < taskfile::GradeLineCount; ++line)
        writer.WritePlainLine(platform::ToCp1251(nextRow()));
    writer.WriteFillerLines();
    for (int row = taskfile::GradeLineCount;; ++row) {
        QString text = nextRow();
        if (row == RowsBeforeBody - 1 && text.isEmpty())
            text = platform::FromCp1251(taskfile::NoPasswordMarker);
        writer.WriteScrambledLine(platform::ToCp1251(StoredRow(text)));
        if (text.isEmpty())
            break;
    }
    writer.CloseTaskFile();
    program_.Close();
}

// Showing the rows leaves the memo unmodified; any edit marks it.
bool TForm6::WouldLoseWork() const { return isVisible() && Memo1->document()->isModified(); }

void TForm6::Button1Click()
{
    if (ConfirmEnd())
        program_.Close();
}

void TForm6::FormClose() { program_.Close(); }

}  // namespace editor
