// What the tests of the line editor's rows (TRowView in TForm6) share: the
// rows every table starts from, the keys pressed as a list, and a fixture
// that opens a task file into the line editor and saves it.
#pragma once

#include "EditorHarness.h"

#include "AccessibleEvents.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QToolTip>

#include <cmath>
#include <memory>

namespace linerows {
// For QCOMPARE's messages: "row:column".
inline char* toString(const RowPosition& at)
{
    return QTest::toString(QStringLiteral("%1:%2").arg(at.row).arg(at.column));
}
}  // namespace linerows

namespace rowstest {

using namespace editortest;
using linerows::RowPosition;

// The rows every table below starts from, from row 7 on; after them come
// four empty rows, the last of them row 16.
inline QStringList StartLines()
{
    return {QStringLiteral("один два  три"), QStringLiteral("ab"), QStringLiteral("Два\r\nряда"),
            QStringLiteral("aaaaaaaaaa"), QStringLiteral("aa"), QStringLiteral("aaaaaaaaaa")};
}
constexpr int FirstRow = 7;
constexpr int LastRow = 16;

// A body with no password: the kind marker, the password line, `lines`.
inline QStringList Body(const QStringList& lines)
{
    return QStringList{playertest::CheckMarker(), NoPassword()} + lines;
}

// `lines` as the memo shows them: CR LF as "↵", any other control character
// as its picture.
inline QStringList Shown(const QStringList& lines)
{
    QStringList shown;
    for (QString line : lines) {
        line.replace(QStringLiteral("\r\n"), QStringLiteral("↵"));
        for (QChar& c : line) {
            if (c.unicode() < 0x20)
                c = QChar(char16_t(0x2400 + c.unicode()));
            else if (c.unicode() == 0x7F)
                c = QChar(0x2421);
        }
        shown << line;
    }
    return shown;
}

// Presses `keys` on `widget`, one entry a key as QKeySequence writes it
// ("Ctrl+Shift+Right"), "Right*4" for four presses, "=text" to type text.
inline void Keys(QWidget* widget, const QStringList& keys)
{
    for (const QString& key : keys) {
        if (key.startsWith(QLatin1Char('='))) {
            TypeText(widget, key.mid(1));
            continue;
        }
        const qsizetype star = key.lastIndexOf(QLatin1Char('*'));
        const int times = star > 0 ? key.mid(star + 1).toInt() : 1;
        const QKeySequence sequence = QKeySequence::fromString(star > 0 ? key.left(star) : key);
        QVERIFY2(sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown, qPrintable(key));
        for (int i = 0; i < times; ++i)
            QTest::keyClick(widget, sequence[0].key(), sequence[0].keyboardModifiers());
    }
}

// The height of a row as the view lays them out, from its font.
inline int RowHeight(const editor::TRowView* memo)
{
    return std::max(1, int(std::ceil(QFontMetricsF(memo->font()).lineSpacing())));
}

// A point in the middle of the `row`-th row in sight, `x` from the left.
inline QPoint RowPoint(const editor::TRowView* memo, int row, int x)
{
    return {x, row * RowHeight(memo) + RowHeight(memo) / 2};
}

// Far right of any short row: a click there lands at the row's end.
inline int FarRight(const editor::TRowView* memo) { return memo->viewport()->width() - 2; }

inline QString Clipboard() { return QGuiApplication::clipboard()->text(); }
inline void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// A task file's lines without its filler lines, which every save draws anew.
inline QList<QByteArray> WithoutFiller(const QString& path)
{
    QList<QByteArray> lines = FileLines(path);
    lines.remove(taskfile::GradeLineCount, std::min<qsizetype>(taskfile::FillerLineCount,
                                                               lines.size() - taskfile::GradeLineCount));
    return lines;
}

// A fresh editor for each test, and the line editor opened on task files
// written for it.
class RowsFixture {
protected:
    QString Path(const QString& name) const { return files_->filePath(name); }
    editor::TForm6& form() const { return editor_->f6(); }
    editor::TRowView* memo() const { return editor_->f6().Memo1; }

    // In each test's init() and cleanup().
    void Start()
    {
        files_ = std::make_unique<QTemporaryDir>();
        editor_ = std::make_unique<Editor>();
        SetClipboard(QString());
    }

    void Stop()
    {
        platform::SetAccessibleEventHook({});
        QToolTip::hideText();
        editor_.reset();
        files_.reset();
    }

    QString WriteTask(const QString& name, const QStringList& body) const
    {
        const QString path = Path(name);
        playertest::WriteTaskFile(path, body);
        return path;
    }

    // Opens `path` from the main window ("Файл" / "Открыть") and waits for
    // the line editor's rows, the memo holding the keyboard.
    void OpenToLineEditor(const QString& path)
    {
        path_ = path;
        editor_->dialogAnswer = path;
        editor_->f1().N6->trigger();
        QCOMPARE(editor_->VisibleWindows(), QStringLiteral("6"));
        QTRY_VERIFY_WITH_TIMEOUT(!form().IsLoading(), 60000);
        QVERIFY(editor_->errors.isEmpty());
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        QTRY_VERIFY(memo()->hasFocus());
    }

    // Writes and opens a file of StartLines().
    void OpenStartFile()
    {
        PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("rows.zdn"), Body(StartLines()))));
        QCOMPARE(Rows(form()).mid(FirstRow), Shown(StartLines()) + QStringList(4));
        QCOMPARE(memo()->RowCount(), LastRow + 1);
    }

    // Writes and opens a file of `count` rows "Строка 1", "Строка 2", ...
    void OpenNumberedRows(int count)
    {
        QStringList lines;
        lines.reserve(count);
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("Строка %1").arg(i);
        PLAYER_STEP(OpenToLineEditor(WriteTask(QStringLiteral("numbered.zdn"), Body(lines))));
        QCOMPARE(memo()->RowCount(), FirstRow + count + 4);
    }

    // Saves, and compares the file with one written straight from `lines`
    // (the rows from row 7 on) by the file writer.
    void SaveAndCompare(const QStringList& lines)
    {
        const QString expected = Path(QStringLiteral("expected.zdn"));
        playertest::WriteTaskFile(expected, Body(lines) + QStringList{QString()});
        Editor::Click(form().Button2);
        QVERIFY(editor_->errors.isEmpty());
        QVERIFY(editor_->program->Ended());
        QCOMPARE(WithoutFiller(path_), WithoutFiller(expected));
    }

    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<Editor> editor_;
    QString path_;  // the file open in the line editor
};

}  // namespace rowstest
