// Rows of the line editor (LineEditorRows.h) through "Сохранить изменения",
// "Открыть" and "Сохранить изменения" again. A save the program refuses with
// its error box is fine. Once saved, the file must open again (through the
// password window when it has a password) and save again to the same bytes,
// the filler lines aside, which every save draws anew. Rows the task file
// cannot keep as they are may change once, and the file saved from those
// must then stay as it is.
#include "FuzzSupport.h"
#include "LineEditorRows.h"

#include "tests/editor/EditorHarness.h"

#include "Conversions.h"

#include <QClipboard>

namespace {

using editortest::Editor;
using playertest::TypeText;

constexpr int GradeRows = 5;
constexpr int KindRow = 5;
constexpr int PasswordRow = 6;
constexpr int FillerLines = 10;

QStringList MemoRows(const editor::TForm6& form)
{
    QStringList rows;
    for (int i = 0; i < form.Memo1->RowCount(); ++i)
        rows << form.Row(i);
    return rows;
}

// "Файл" / "Открыть" on `path`, typing at the password window the password
// it read from the file: the line editor must come, without an error.
void OpenInLineEditor(Editor& editor, const QString& path)
{
    editor.dialogAnswer = path;
    editor.f1().N6->trigger();
    editor::TForm8& passwordWindow = editor.f8();
    if (passwordWindow.isVisible()) {
        const QString password = passwordWindow.Label2.Caption;
        if (password.isEmpty()) {
            TypeText(passwordWindow.Edit1, QStringLiteral("x"));
            QTest::keyClick(passwordWindow.Edit1, Qt::Key_Backspace);
        } else {
            TypeText(passwordWindow.Edit1, password);
        }
        if (!passwordWindow.Button1->isVisible())
            fuzz::Broken("typing the stored password shows no \"Ок\"", fuzz::Visible(password));
        Editor::Click(passwordWindow.Button1);
    }
    while (editor.f6().IsLoading())
        QCoreApplication::processEvents();
    if (editor.VisibleWindows() != QStringLiteral("6") || !editor.errors.isEmpty())
        fuzz::Broken("a file the line editor saved does not open in it",
                     editor.VisibleWindows() + QLatin1Char(' ') + editor.errors.join(QLatin1Char('\n')));
}

// "Сохранить изменения"; false when the program refused the rows.
bool Save(Editor& editor)
{
    Editor::Click(editor.f6().Button2);
    return editor.errors.isEmpty() && editor.program->Ended();
}

// Whether the task file keeps every row that a save writes exactly as it
// is. The rows from the kind marker on are scrambled: a character stored as
// LF, CR or the end-of-file character (codes 11, 14, 27) breaks its line; a
// body row loses the characters at its start stored as codes 32 and below
// (codes 1 to 33); "␍␊" is saved as CR LF and so read back as "↵". A grade
// row is plain: the end-of-file character cuts it.
bool Keepable(const QStringList& rows)
{
    for (int row = 0; row < GradeRows; ++row)
        if (editor::StoredRow(rows.value(row)).find('\x1A') != std::string::npos)
            return false;
    for (int row = KindRow;; ++row) {
        const QString text = rows.value(row);
        if (text.isEmpty() && row == PasswordRow)
            continue;  // saved as the no-password marker, read back as empty
        if (text.isEmpty())
            return true;
        if (text.contains(QStringLiteral("␍␊")))
            return false;
        const std::string stored = editor::StoredRow(text);
        if (stored.find_first_of("\x0B\x0E\x1B") != std::string::npos)
            return false;
        const auto first = static_cast<unsigned char>(stored.front());
        if (row > PasswordRow && first >= 1 && first <= 33)
            return false;
    }
}

// The lines of a saved file, split at LF. The grade lines hold no LF or CR,
// so the first fifteen pieces are the grade and filler lines, each with its
// CR; a scrambled line may hold an LF and so come in more than one piece.
QList<QByteArray> Pieces(const QByteArray& bytes) { return bytes.split('\n'); }

bool IsFillerPiece(const QByteArray& piece)
{
    return piece.endsWith('\r') && editortest::IsFillerLine(piece.chopped(1));
}

// The file with its filler lines left out, once they have been checked.
QList<QByteArray> WithoutFiller(const QByteArray& bytes)
{
    QList<QByteArray> pieces = Pieces(bytes);
    if (pieces.size() < GradeRows + FillerLines + 1)
        fuzz::Broken("a saved file is too short", QString::number(pieces.size()));
    for (int line = GradeRows; line < GradeRows + FillerLines; ++line)
        if (!IsFillerPiece(pieces[line]))
            fuzz::Broken("a filler line is not ten characters from 32 to 225", QString::number(line + 1));
    pieces.remove(GradeRows, FillerLines);
    return pieces;
}

// One piece as a readable text: grade lines as they are, the rest unscrambled.
QString Readable(const QByteArray& piece, qsizetype index)
{
    // The CR of the line end is no part of the text.
    const std::string bytes = (piece.endsWith('\r') ? piece.chopped(1) : piece).toStdString();
    return fuzz::Visible(platform::FromCp1251(index < GradeRows ? bytes : taskfile::Unscramble(bytes)));
}

// Stops the run when two saves differ, with the pieces that differ.
void ExpectSameSave(const QByteArray& first, const QByteArray& second, const char* promise)
{
    const QList<QByteArray> a = WithoutFiller(first);
    const QList<QByteArray> b = WithoutFiller(second);
    if (a == b)
        return;
    QString diff;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) == b.value(i) && i < a.size() && i < b.size())
            continue;
        diff += QStringLiteral("line %1\n  - %2\n  + %3\n")
                    .arg(i < GradeRows ? i + 1 : i + 1 + FillerLines)
                    .arg(i < a.size() ? Readable(a[i], i) : QStringLiteral("(none)"),
                         i < b.size() ? Readable(b[i], i) : QStringLiteral("(none)"));
    }
    fuzz::Broken(promise, diff);
}

// Copies the saved file `from` to `to`, opens the copy in a fresh editor and
// saves it unchanged; gives the bytes saved.
QByteArray OpenAndSaveAgain(const QString& from, const QString& to)
{
    fuzz::WriteFile(to, fuzz::ReadFile(from));
    Editor editor;
    OpenInLineEditor(editor, to);
    if (!Save(editor))
        fuzz::Broken("the line editor refuses to save the rows it read", editor.errors.join(QLatin1Char('\n')));
    return fuzz::ReadFile(to);
}

// The rows put into the line editor by a paste replacing all of them, each
// row's bytes as the memo shows them (a control character as its picture,
// which pastes back as that byte); gives the rows the memo then holds, or
// nothing when the save is refused.
std::optional<QStringList> SaveRows(const QStringList& rows, const QString& path)
{
    QStringList shown;
    try {
        for (const QString& row : rows)
            shown << editor::ShownRow(editor::StoredRow(row));
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
    playertest::WriteTaskFile(path, playertest::CheckBody(playertest::NoPassword(), {}));
    Editor editor;
    OpenInLineEditor(editor, path);
    editor::TForm6& lineEditor = editor.f6();
    QGuiApplication::clipboard()->setText(shown.join(QLatin1Char('\n')));
    lineEditor.Memo1->setFocus();
    QTest::keyClick(lineEditor.Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(lineEditor.Memo1, Qt::Key_V, Qt::ControlModifier);
    QStringList held = MemoRows(lineEditor);
    if (!Save(editor))
        return std::nullopt;
    return held;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Application();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString first = fuzz::ScratchPath(QStringLiteral("first.zdn"));
    const QString second = fuzz::ScratchPath(QStringLiteral("second.zdn"));
    const QString third = fuzz::ScratchPath(QStringLiteral("third.zdn"));
    if (const auto rows = SaveRows(fuzz::DecodeRows(fuzz::Bytes(data, size)), first)) {
        const QByteArray firstSave = fuzz::ReadFile(first);
        const QByteArray secondSave = OpenAndSaveAgain(first, second);
        if (Keepable(*rows)) {
            ExpectSameSave(firstSave, secondSave, "rows the file keeps changed on the way back");
        } else {
            const QByteArray thirdSave = OpenAndSaveAgain(second, third);
            ExpectSameSave(secondSave, thirdSave, "a file saved from rows read back changed again");
        }
    }
    fuzz::Settle();
    return 0;
}
