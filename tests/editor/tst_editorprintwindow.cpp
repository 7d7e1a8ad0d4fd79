// Tests of the print window itself: its buttons and keys, the PDF's save
// dialog and what it asks before replacing a file, the password window that
// comes first for a protected file and its ways back, large tasks laid out
// in steps or refused, and the file name printing and opening each remember.
#include "PrintFixture.h"
#include "LinuxOnly.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QStackedWidget>
#include <QScrollBar>

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

using namespace printtest;
using playertest::CheckBody;
using playertest::PressWithEnter;
using playertest::Press;
using playertest::TestBody;

// Works the print window as a user would, by clicks, keys and prepared answers to dialogs, and
// then looks at which windows are visible, what was asked and what is on disk. The editor under
// test gathers its dialog requests, questions and error texts in lists that the tests read
// afterwards, so an answer has to be in place before the click that needs it. Windows are told
// apart by number: 1 is the main one, 6 shows an opened task, 8 asks for a password and 9 prints.
// Passwords and large tasks are handled by timers, so their results are waited for instead of
// being read at once.
class EditorPrintWindowTest : public QObject, public PrintFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printWindowAtStart();
    void saveDialogAddsTheExtension();
    void savePdfAsksBeforeReplacing_data();
    void savePdfAsksBeforeReplacing();
    void plantedLinkIsNotFollowed();
    void passwordComesFirst();
    void wrongPasswordPrintsNothing();
    void zoomAndPagesByKeysAndButtons();
    void saveDialogSuggestsTheTaskFileName();
    void closeBoxAndEscapeReturnToTheMainWindow_data();
    void closeBoxAndEscapeReturnToTheMainWindow();
    void printWindowFitsA1024By768Screen();
    void wayBackFromThePasswordWindow_data();
    void wayBackFromThePasswordWindow();
    void passwordWindowForOpenHasNoWayBack();
    void missingFileShowsTheErrorBox();
    void largeTaskLaysOutInSteps();
    void largeTaskCancelled_data();
    void largeTaskCancelled();
    void tooLargeTaskIsRefused_data();
    void tooLargeTaskIsRefused();
    void cancelledOpenAfterPrintingKeepsToItsOwnName_data();
    void cancelledOpenAfterPrintingKeepsToItsOwnName();
};

void EditorPrintWindowTest::init() { Start(); }

void EditorPrintWindowTest::cleanup() { Stop(); }

void EditorPrintWindowTest::printWindowAtStart()
{
    Editor& e = *editor_;
    QCOMPARE(e.f9().windowTitle(), QStringLiteral("Печать задания"));
    QVERIFY(!e.f9().isVisible());
    // The accessible name has to equal the visible caption, so that a screen reader speaks the
    // words a user sees on the button.
    for (QPushButton* button : {e.f9().Button1, e.f9().Button2, e.f9().Button3})
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), button->text());
    QCOMPARE(e.f9().Button1->text(), QStringLiteral("Печать…"));
    QCOMPARE(e.f9().Button2->text(), QStringLiteral("Сохранить PDF…"));
    QCOMPARE(e.f9().Button3->text(), QStringLiteral("Закрыть"));
}

void EditorPrintWindowTest::saveDialogAddsTheExtension()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("c.zdn"), CheckBody(NoPassword(), CheckQuestions))));
    // Print() goes through the dialog that opens a task, so at this point the last request is that
    // one, with the filter for task files.
    QCOMPARE(e.requests.last().filter, QStringLiteral("Файлы Ломпара (.zdn) (*.zdn)"));
    e.dialogAnswer = e.Path(QStringLiteral("ключ"));
    Editor::Click(e.f9().Button2);
    // The reference points into the list of requests, and another request may move the list's
    // elements. It is therefore used before the next click and not after it.
    const platform::FileDialogRequest& request = e.requests.last();
    QCOMPARE(request.kind, platform::FileDialogRequest::Kind::Save);
    QCOMPARE(request.title, QStringLiteral("Сохранить PDF"));
    QCOMPARE(request.filter, QStringLiteral("PDF (*.pdf)"));
    // The answer had no extension; the PDF has to be under the completed name, and no second file
    // under the bare one.
    QVERIFY(FileBytes(e.Path(QStringLiteral("ключ.pdf"))).startsWith("%PDF-"));
    QVERIFY(!QFile::exists(e.Path(QStringLiteral("ключ"))));

    e.dialogAnswer.reset();  // cancelled: nothing written
    Editor::Click(e.f9().Button2);
    // The two files are the task and the one PDF, so the cancelled dialog added nothing.
    QCOMPARE(QDir(e.folder.path()).entryList(QDir::Files).size(), 2);
}

// A PDF saved over a file asks first, and a name that is a link is named
// with the file it leads to; "Нет" goes back to the dialog, whose cancel
// writes nothing.
void EditorPrintWindowTest::savePdfAsksBeforeReplacing_data()
{
    // With `link` the chosen name is a symbolic link to a file in a subfolder, otherwise it is an
    // ordinary file. `replace` is the answer given to the question.
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("replace");
    QTest::newRow("file, Да") << false << true;
    QTest::newRow("file, Нет") << false << false;
    QTest::newRow("link into another folder, Да") << true << true;
    QTest::newRow("link into another folder, Нет") << true << false;
}

void EditorPrintWindowTest::savePdfAsksBeforeReplacing()
{
    QFETCH(bool, link);
    QFETCH(bool, replace);
    if (link)
        LINUX_ONLY("symbolic links, which only an administrator makes on Windows");
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("контрольная.zdn"), TestBody(NoPassword(), TestQuestions))));
    // The folder has to exist before the next line, as canonicalPath() gives an empty string for a
    // folder that is not there. The canonical form is needed because the question shows the
    // resolved path, and the temporary folder may itself be reached through a link.
    QVERIFY(QDir().mkpath(e.Path(QStringLiteral("Документы"))));
    const QString grades = QDir(e.Path(QStringLiteral("Документы"))).canonicalPath() + QStringLiteral("/оценки.txt");
    const QString chosen = e.Path(QStringLiteral("контрольная.pdf"));
    // The old content is not a PDF, so the first bytes are enough to tell later whether the file
    // was replaced.
    QVERIFY(playertest::WriteBytes(link ? grades : chosen, "5 5 4"));
    // The link's target is relative and is resolved from the link's own folder, while the question
    // is expected to show the absolute path.
    if (link)
        QVERIFY(QFile::link(QStringLiteral("Документы/оценки.txt"), chosen));
    int asked = 0;
    // Gives the chosen name once and then cancels. After "Нет" the dialog comes back, and a hook
    // that kept giving the same name would go round without end. The hook records the requests
    // itself, as they are read below.
    platform::SetFileDialogHook([&](const platform::FileDialogRequest& request) {
        e.requests.append(request);
        return ++asked == 1 ? std::optional<QString>(chosen) : std::nullopt;
    });
    e.questionAnswer = replace;
    Editor::Click(e.f9().Button2);
    // Exactly one question is expected, and for a link it names the file that would be overwritten
    // and not just the link.
    QCOMPARE(e.questions,
             QStringList{link ? QStringLiteral("Печать задания: «контрольная.pdf» — ссылка на файл «%1». "
                                               "Заменить этот файл?").arg(grades)
                              : QStringLiteral("Печать задания: Файл «контрольная.pdf» уже существует. "
                                               "Заменить его?")});
    // "Да" is done after one dialog; "Нет" brings a second, which is cancelled.
    QCOMPARE(asked, replace ? 1 : 2);
    // After "Нет" the second dialog starts from the name chosen before. After "Да" this is the
    // first request, where the name made from the task's file is the same.
    QCOMPARE(e.requests.last().fileName, chosen);
    // For a link the file it leads to is the one looked at: after "Да" it holds the PDF, and the
    // link itself is still a link.
    QCOMPARE(FileBytes(link ? grades : chosen).startsWith("%PDF-"), replace);
    QCOMPARE(QFileInfo(chosen).isSymLink(), link);
    QVERIFY(e.errors.isEmpty());
    // A new name is not asked about.
    e.questions.clear();
    e.dialogAnswer = e.Path(QStringLiteral("новый"));
    // The hook above has given its one name and would cancel from now on, so it is replaced by one
    // that returns `dialogAnswer`.
    platform::SetFileDialogHook([&](const platform::FileDialogRequest&) { return e.dialogAnswer; });
    Editor::Click(e.f9().Button2);
    QCOMPARE(e.questions, QStringList());
    QVERIFY(FileBytes(e.Path(QStringLiteral("новый.pdf"))).startsWith("%PDF-"));
}

// Another account planted a link under the suggested name in a sticky class
// folder: it is not followed, whatever the answer would be, and the file
// it leads to stays as it was.
void EditorPrintWindowTest::plantedLinkIsNotFollowed()
{
#ifdef _WIN32
    LINUX_ONLY("POSIX owners and sticky folders, the kernel's guard of planted links");
#else
    // Giving a file to another account takes root's rights, so the test is skipped without them.
    if (::geteuid() != 0)
        QSKIP("needs root to give a link to another account");
    Editor& e = *editor_;
    const QString classFolder = e.Path(QStringLiteral("класс"));
    QVERIFY(QDir().mkpath(classFolder));
    // Mode 01777 is a folder open to all accounts with the sticky bit set. In such a folder Linux
    // can refuse to follow a link whose owner is neither the one following it nor the folder's
    // owner. chmod() is called separately because the mode of a newly made folder is cut by the
    // umask.
    QVERIFY(::chmod(QFile::encodeName(classFolder).constData(), 01777) == 0);
    const QString grades = e.Path(QStringLiteral("оценки.txt"));
    QVERIFY(playertest::WriteBytes(grades, "5 5 4"));
    const QString task = classFolder + QStringLiteral("/контрольная.zdn");
    playertest::WriteTaskFile(task, TestBody(NoPassword(), TestQuestions), playertest::DefaultGrades());
    const QString planted = classFolder + QStringLiteral("/контрольная.pdf");
    QVERIFY(QFile::link(grades, planted));
    // lchown() changes the link itself; chown() would follow it and give away the file behind it.
    QVERIFY(::lchown(QFile::encodeName(planted).constData(), 65534, 65534) == 0);
    PLAYER_STEP(Print(task));
    e.dialogAnswer = e.requests.size() > 0 ? std::optional<QString>(planted) : std::nullopt;
    Editor::Click(e.f9().Button2);
    QCOMPARE(e.requests.last().fileName, planted);
    // The refusal comes as an error text, and the next line shows that the question about
    // replacing was not put at all.
    QCOMPARE(e.errors, QStringList{QStringLiteral("File access denied")});
    QCOMPARE(e.questions, QStringList());
    QCOMPARE(FileBytes(grades), QByteArray("5 5 4"));
    QVERIFY(QFileInfo(planted).isSymLink());
    // The print window stays open after the error, so the user can choose another name.
    QVERIFY(e.f9().isVisible());
#endif
}

// The password window asks first; after printing, the editor goes on, and
// the same window asks again for "Открыть" with nothing left of before.
void EditorPrintWindowTest::passwordComesFirst()
{
    LINUX_ONLY("pdftotext reads the PDF files");
    Editor& e = *editor_;
    const QString path = WriteTask(QStringLiteral("p.zdn"), CheckBody(QStringLiteral("Тайна"), CheckQuestions));
    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
    // The password window compares what was typed when its timer fires and not at the key press,
    // so the change of window has to be waited for.
    QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("9"));
    PLAYER_STEP(CheckInOrder(SavePdf(), {"1. Самая большая планета?", "1 — Юпитер"}));
    Editor::Click(e.f9().Button3);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));

    // From here the same file is opened instead of printed. The field must be empty and the button
    // hidden, although the window was used with success a moment ago.
    e.dialogAnswer = path;
    e.f1().N6->trigger();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QCOMPARE(e.f8().Edit1->text(), QString());
    QVERIFY(!e.f8().Button1->isVisible());
    TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
    // The same password now leads to window 6 and not to 9: what the window was asked for is
    // settled anew by each command.
    QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("6"));
    QCOMPARE(e.f6().Row(6), QStringLiteral("Тайна"));
    QVERIFY(e.errors.isEmpty());
}

void EditorPrintWindowTest::wrongPasswordPrintsNothing()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("p.zdn"), TestBody(QStringLiteral("Тайна"), TestQuestions))));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    // Differs from the password in the case of its first letter, so it also shows that case
    // counts.
    TypeText(e.f8().Edit1, QStringLiteral("тайна"));
    // Checked right after typing. If the timer had not been started, the wait on the next line
    // would succeed at once and prove nothing.
    QVERIFY(e.f8().Timer1.isActive());
    QTRY_VERIFY(!e.f8().Timer1.isActive());  // the match timer has looked and let nothing through
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    // The task's text is not put into the print document before the password has matched.
    QCOMPARE(e.f9().Document.toPlainText(), QString());
    e.f8().close();  // closing the password window ends the editor, as for "Открыть"
    QVERIFY(e.program->Ended());
    QCOMPARE(e.VisibleWindows(), QString());
}

void EditorPrintWindowTest::zoomAndPagesByKeysAndButtons()
{
    Editor& e = *editor_;
    // Sixty questions give the three pages or more that the paging below needs.
    PLAYER_STEP(Print(WriteTask(QStringLiteral("big.zdn"),
                                TestBody(NoPassword(), playertest::NumberedTestQuestions(60)))));
    QVERIFY(QTest::qWaitForWindowActive(&e.f9()));
    QPrintPreviewWidget* preview = e.f9().PrintPreview1;
    const int pages = preview->pageCount();
    QVERIFY(pages >= 3);

    // Each button is named by its caption and tells its key.
    const QList<std::pair<QString, QString>> buttons{{"Увеличить", "Ctrl++"},
                                                     {"Уменьшить", "Ctrl+-"},
                                                     {"По ширине", "Ctrl+0"},
                                                     {"Предыдущая", "Page Up"},
                                                     {"Следующая", "Page Down"}};
    for (const auto& [caption, key] : buttons) {
        QPushButton* button = Captioned<QPushButton>(&e.f9(), caption);
        QVERIFY2(button && button->isVisible(), qPrintable(caption));
        QVERIFY2(button->toolTip().contains(key), qPrintable(button->toolTip()));
    }
    QPushButton* zoomIn = Captioned<QPushButton>(&e.f9(), QStringLiteral("Увеличить"));
    QPushButton* zoomOut = Captioned<QPushButton>(&e.f9(), QStringLiteral("Уменьшить"));
    QPushButton* fit = Captioned<QPushButton>(&e.f9(), QStringLiteral("По ширине"));
    QPushButton* previous = Captioned<QPushButton>(&e.f9(), QStringLiteral("Предыдущая"));
    QPushButton* next = Captioned<QPushButton>(&e.f9(), QStringLiteral("Следующая"));
    // The expected label is built from the preview's current page at each call, and the label is
    // looked up by that text. One that was not updated after a page change is simply not found.
    const auto pageShown = [&] { return QStringLiteral("Страница %1 из %2").arg(preview->currentPage()).arg(pages); };
    const auto pageLabel = [&] {
        QLabel* label = Captioned<QLabel>(&e.f9(), pageShown());
        return label && label->isVisible();
    };

    QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    // The factor at full width is the reference for the zoom checks that follow.
    const qreal fitted = preview->zoomFactor();
    Press(Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(preview->zoomFactor() > fitted);
    Press(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    QCOMPARE(preview->zoomFactor(), fitted);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(preview->zoomFactor() < fitted);
    Press(Qt::Key_Equal, Qt::ControlModifier);  // the key "+" is on, without Shift
    // One step out and one step in cancel each other, so the factor is back where it was. QCOMPARE
    // allows for rounding when it compares floating-point numbers.
    QCOMPARE(preview->zoomFactor(), fitted);
    Editor::Click(zoomIn);
    Editor::Click(zoomIn);
    QVERIFY(preview->zoomFactor() > fitted);
    Editor::Click(fit);
    QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    QCOMPARE(preview->zoomFactor(), fitted);
    Editor::Click(zoomOut);
    QVERIFY(preview->zoomFactor() < fitted);
    // Back to full width, so that paging starts from a known size.
    Press(Qt::Key_0, Qt::ControlModifier);

    QCOMPARE(preview->currentPage(), 1);
    QVERIFY(pageLabel());
    // On the first page Page Up has nowhere to go and must leave the page as it is.
    Press(Qt::Key_PageUp);
    QCOMPARE(preview->currentPage(), 1);
    Press(Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), 2);
    QVERIFY(pageLabel());
    preview->setFocus();  // the keys work wherever the focus is
    Press(Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), 3);
    Press(Qt::Key_PageUp);
    QCOMPARE(preview->currentPage(), 2);
    Editor::Click(next);
    QCOMPARE(preview->currentPage(), 3);
    QVERIFY(pageLabel());
    Editor::Click(previous);
    Editor::Click(previous);
    QCOMPARE(preview->currentPage(), 1);
    // Makes pages + 1 presses where pages - 1 reach the end from the first page. The two left over
    // show that the preview stops at the last page.
    for (int page = 1; page < pages + 2; ++page)
        Press(Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), pages);
    QVERIFY(pageLabel());

    // A new document, the students' copy, is read from the top of its first
    // page; so is the first page after Page Up from anywhere on it.
    QScrollBar* scroll = preview->findChild<QAbstractScrollArea*>()->verticalScrollBar();
    // A precondition: the view is away from the top, so finding it there after the click is a real
    // change.
    QVERIFY(scroll->value() > scroll->minimum());
    Editor::Click(e.f9().CheckBox1);
    QCOMPARE(preview->currentPage(), 1);
    QCOMPARE(scroll->value(), scroll->minimum());
    // Moves down by about a twentieth of the range, little enough to stay on page 1. The added 1
    // makes it a move even when the range is shorter than 20. Page Up then has to return to the
    // top although the page number cannot get smaller.
    scroll->setValue(scroll->minimum() + (scroll->maximum() - scroll->minimum()) / 20 + 1);
    QCOMPARE(preview->currentPage(), 1);
    Press(Qt::Key_PageUp);
    QCOMPARE(scroll->value(), scroll->minimum());
    QVERIFY(e.errors.isEmpty());
}

// The task file's name with ".pdf", in the task file's folder, every time.
void EditorPrintWindowTest::saveDialogSuggestsTheTaskFileName()
{
    Editor& e = *editor_;
    // The name has two dots, and only the part after the last one is replaced: the suggestion is
    // "8.класс.pdf" and not "8.pdf".
    PLAYER_STEP(Print(WriteTask(QStringLiteral("8.класс.zdn"), TestBody(NoPassword(), TestQuestions))));
    e.dialogAnswer = e.Path(QStringLiteral("другое.pdf"));
    Editor::Click(e.f9().Button2);
    QCOMPARE(e.requests.last().kind, platform::FileDialogRequest::Kind::Save);
    QCOMPARE(e.requests.last().fileName, e.Path(QStringLiteral("8.класс.pdf")));
    QVERIFY(FileBytes(e.Path(QStringLiteral("другое.pdf"))).startsWith("%PDF-"));
    // The PDF was saved under a different name just before, yet the next suggestion must again
    // come from the task's file.
    e.dialogAnswer.reset();
    Editor::Click(e.f9().Button2);
    QCOMPARE(e.requests.last().fileName, e.Path(QStringLiteral("8.класс.pdf")));

    Editor::Click(e.f9().Button3);
    // With no extension to replace, ".pdf" is added to the whole name.
    PLAYER_STEP(Print(WriteTask(QStringLiteral("без расширения"), TestBody(NoPassword(), TestQuestions))));
    Editor::Click(e.f9().Button2);
    QCOMPARE(e.requests.last().fileName, e.Path(QStringLiteral("без расширения.pdf")));
}

void EditorPrintWindowTest::closeBoxAndEscapeReturnToTheMainWindow_data()
{
    // The text chooses the branch in the test's body; the two Escape rows share one and differ in
    // where the focus is.
    QTest::addColumn<QString>("way");
    QTest::newRow("close box") << "close box";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Escape in the preview") << "Escape in the preview";
    QTest::newRow("Закрыть by Enter") << "Закрыть";
}

void EditorPrintWindowTest::closeBoxAndEscapeReturnToTheMainWindow()
{
    QFETCH(QString, way);
    Editor& e = *editor_;
    const QString path = WriteTask(QStringLiteral("t.zdn"), TestBody(NoPassword(), TestQuestions));
    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("9"));
    QVERIFY(QTest::qWaitForWindowActive(&e.f9()));
    if (way == QStringLiteral("close box")) {
        e.f9().close();
    } else if (way == QStringLiteral("Закрыть")) {
        PLAYER_STEP(PressWithEnter(&e.f9(), QStringLiteral("Закрыть")));
    } else {
        // With the focus in the preview the key reaches that widget first and still has to close
        // the window.
        if (way == QStringLiteral("Escape in the preview"))
            e.f9().PrintPreview1->setFocus();
        Press(Qt::Key_Escape);
    }
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.program->Ended());
    QVERIFY(e.errors.isEmpty());

    PLAYER_STEP(Print(path));  // and it opens again
    QCOMPARE(e.VisibleWindows(), QStringLiteral("9"));
}

void EditorPrintWindowTest::printWindowFitsA1024By768Screen()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("t.zdn"), TestBody(NoPassword(), TestQuestions))));
    // frameGeometry() includes the title bar and borders, which are known only once the window is
    // on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&e.f9()));
    const QRect screen(0, 0, 1024, 768);
    QVERIFY2(e.f9().frameGeometry().width() <= screen.width() && e.f9().frameGeometry().height() <= screen.height(),
             qPrintable(QStringLiteral("%1×%2").arg(e.f9().frameGeometry().width()).arg(e.f9().frameGeometry().height())));
    // The size at start is not enough: the layout's minimum must fit too, or the window could be
    // forced to grow beyond the screen.
    QVERIFY(e.f9().minimumSizeHint().width() <= screen.width());
    QVERIFY(e.f9().minimumSizeHint().height() <= screen.height());
}

void EditorPrintWindowTest::wayBackFromThePasswordWindow_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Отмена") << "Отмена";
    QTest::newRow("Отмена by Enter") << "Отмена by Enter";
}

// After a wrong password, Escape or "Отмена" returns to the main window; the
// next "Печать…" asks again from the start.
void EditorPrintWindowTest::wayBackFromThePasswordWindow()
{
    QFETCH(QString, way);
    Editor& e = *editor_;
    const QString path = WriteTask(QStringLiteral("p.zdn"), TestBody(QStringLiteral("Тайна"), TestQuestions));
    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QVERIFY(QTest::qWaitForWindowActive(&e.f8()));
    QPushButton* cancel = Captioned<QPushButton>(&e.f8(), QStringLiteral("Отмена"));
    QVERIFY(cancel && cancel->isVisible());
    // A wrong attempt is typed first, so that leaving the window has something to clear; further
    // down the field is expected to be empty.
    TypeText(e.f8().Edit1, QStringLiteral("тайна"));
    QTRY_VERIFY(!e.f8().Timer1.isActive());
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    // Escape is sent to the field that has the typed text, not to the window, as it would arrive
    // from the keyboard.
    if (way == QStringLiteral("Escape"))
        QTest::keyClick(e.f8().Edit1, Qt::Key_Escape);
    else if (way == QStringLiteral("Отмена"))
        Editor::Click(cancel);
    else
        PLAYER_STEP(PressWithEnter(&e.f8(), QStringLiteral("Отмена")));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.program->Ended());
    // The way back leaves no part of the protected task in the print document.
    QCOMPARE(e.f9().Document.toPlainText(), QString());
    QVERIFY(e.errors.isEmpty());

    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QCOMPARE(e.f8().Edit1->text(), QString());
    QVERIFY(!e.f8().Button1->isVisible());
    TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
    QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("9"));
    QVERIFY(e.f9().Document.toPlainText().contains(QStringLiteral("Ключ ответов")));
}

// "Открыть" asks in the same window as before: no button shows until the
// password has been typed, and Escape is typed like any other character.
void EditorPrintWindowTest::passwordWindowForOpenHasNoWayBack()
{
    Editor& e = *editor_;
    const QString path = WriteTask(QStringLiteral("p.zdn"), CheckBody(QStringLiteral("Тайна"), CheckQuestions));
    // The window is first used for printing and left by Escape. Opening has to undo that mode, in
    // which "Отмена" shows and Escape goes back.
    PLAYER_STEP(Print(path));
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QVERIFY(QTest::qWaitForWindowActive(&e.f8()));
    QTest::keyClick(e.f8().Edit1, Qt::Key_Escape);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));

    e.dialogAnswer = path;
    e.f1().N6->trigger();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    QVERIFY(QTest::qWaitForWindowActive(&e.f8()));
    // Goes through all push buttons of the window, so "Отмена" from the printing mode is covered
    // together with the others.
    for (QPushButton* button : e.f8().findChildren<QPushButton*>())
        QVERIFY2(!button->isVisible(), qPrintable(button->text()));
    QTest::keyClick(e.f8().Edit1, Qt::Key_Escape);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
    // The field shows an asterisk while Label3 holds the character really typed, here the control
    // character 0x1B that Escape stands for.
    QCOMPARE(e.f8().Edit1->text(), QStringLiteral("*"));
    QCOMPARE(e.f8().Label3.Caption, QString(QChar(0x1B)));
    e.f8().close();  // closing it ends the editor, as before
    QVERIFY(e.program->Ended());
}

void EditorPrintWindowTest::missingFileShowsTheErrorBox()
{
    Editor& e = *editor_;
    PLAYER_STEP(Print(e.Path(QStringLiteral("нет.zdn"))));
    // The error is followed by the main window, so no empty print window is left open.
    QCOMPARE(e.errors, QStringList{QStringLiteral("File not found")});
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
}

// A test of `count` questions with long texts, as many bytes as the print
// window takes in a few hundred steps.
static QStringList LongTest(int count)
{
    QList<playertest::TestQuestion> questions = playertest::NumberedTestQuestions(count);
    const QString filler = QStringLiteral(" — условие задачи, прочитайте его внимательно.").repeated(4);
    // The filler goes into the questions and leaves the answers alone, so key lines can still be
    // predicted from the number. The count decides the size: 4000 such questions are laid out,
    // 6000 are refused.
    for (playertest::TestQuestion& question : questions)
        question.text += filler;
    return TestBody(NoPassword(), questions);
}

// A large task shows its progress and "Отмена" in the preview's place while
// it is read and laid out, then its pages, as a small one does.
void EditorPrintWindowTest::largeTaskLaysOutInSteps()
{
    Editor& e = *editor_;
    // Short steps, set before printing starts, spread the work over many timer ticks, so that the
    // test can see the state in between.
    e.f9().StepMilliseconds = 5;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("большое.zdn"), LongTest(4000))));
    QVERIFY(e.f9().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&e.f9()));
    // Page 1 of the stack holds the progress and page 0 the preview.
    QCOMPARE(e.f9().Pages->currentIndex(), 1);
    QVERIFY(e.f9().Button9->isVisible());
    QCOMPARE(e.f9().Button9->text(), QStringLiteral("Отмена"));
    // With the focus on this button, Enter cancels without the mouse.
    QVERIFY(e.f9().Button9->hasFocus());
    // Printing and saving stay disabled until the document is complete, so a half-finished one
    // cannot be put out.
    QVERIFY(!e.f9().Button1->isEnabled());
    QVERIFY(!e.f9().Button2->isEnabled());
    QVERIFY(AccessibleTexts(&e.f9()).contains(QStringLiteral("Подготовка к печати")));
    QTRY_VERIFY(e.f9().ProgressBar1->value() > 0);
    // The default wait of five seconds may be too short to lay out 4000 long questions, so this
    // one allows two minutes.
    QTRY_VERIFY_WITH_TIMEOUT(e.f9().Pages->currentIndex() == 0, 120000);
    QVERIFY(e.f9().Button1->isEnabled());
    // The button that had the focus disappears with the progress page, so the focus has to pass to
    // a button that remains.
    QVERIFY(e.f9().Button3->hasFocus());
    QVERIFY(e.f9().PrintPreview1->pageCount() > 100);
    // The key line of the last question, (4000 - 1) % 4 = 3, hence "г" and answer 4. Its presence
    // shows that the work ran to the end.
    QVERIFY(e.f9().Document.toPlainText().contains(QStringLiteral("4000 — г) Ответ 4000.4")));
    QVERIFY(e.errors.isEmpty());
}

// "Отмена", Escape or "Закрыть" in the middle: back to the main window, and
// nothing goes on in the background.
void EditorPrintWindowTest::largeTaskCancelled_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Отмена") << "Отмена";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close box";
}

void EditorPrintWindowTest::largeTaskCancelled()
{
    QFETCH(QString, way);
    Editor& e = *editor_;
    e.f9().StepMilliseconds = 5;
    PLAYER_STEP(Print(WriteTask(QStringLiteral("большое.zdn"), LongTest(4000))));
    QVERIFY(QTest::qWaitForWindowActive(&e.f9()));
    QCOMPARE(e.f9().Pages->currentIndex(), 1);
    // Waits for the first progress, so that the cancel falls in the middle of the work and not
    // before it.
    QTRY_VERIFY(e.f9().ProgressBar1->value() > 0);
    if (way == QStringLiteral("Отмена"))
        PLAYER_STEP(PressWithEnter(&e.f9(), QStringLiteral("Отмена")));
    else if (way == QLatin1String("Escape"))
        Press(Qt::Key_Escape);
    else
        e.f9().close();
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.f9().Timer1.isActive());
    // Fifty milliseconds with events running are ten times the step length. A step still pending
    // would have had time to run and bring the window back or report an error.
    QTest::qWait(50);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(e.errors.isEmpty());
    // The next print starts afresh. Its steps are still 5 ms long, which a
    // loaded machine may take more than once even for a small task.
    PLAYER_STEP(Print(WriteTask(QStringLiteral("малое.zdn"), TestBody(NoPassword(), TestQuestions))));
    QTRY_COMPARE(e.f9().Pages->currentIndex(), 0);
    // The name of the new file in the document shows that the cancelled task was not carried on in
    // its place.
    QVERIFY(e.f9().Document.toPlainText().contains(QStringLiteral("малое.zdn")));
}

// A task larger than the print window lays out is refused in words, and
// the editor goes back to its main window: a file too large to fit before
// it is read, one of more questions than fit once read.
void EditorPrintWindowTest::tooLargeTaskIsRefused_data()
{
    QTest::addColumn<bool>("byItsSize");
    QTest::newRow("by its size") << true;
    QTest::newRow("by its pages") << false;
}

void EditorPrintWindowTest::tooLargeTaskIsRefused()
{
    QFETCH(bool, byItsSize);
    Editor& e = *editor_;
    e.f9().StepMilliseconds = 5;
    // The first case uses a small valid task and makes only the file large; the second is a file
    // that is read and turns out to have too many pages.
    const QString path = WriteTask(QStringLiteral("огромное.zdn"),
                                   byItsSize ? TestBody(NoPassword(), TestQuestions) : LongTest(6000));
    if (byItsSize) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Adding the limit to the length already there makes the file larger than the limit by the
        // whole of its original size.
        QVERIFY(file.resize(file.size() + qint64(editor::LargestPrintedBody)));
    }
    PLAYER_STEP(Print(path));
    const QStringList refused{QStringLiteral("Задание слишком велико для печати: окно печати вмещает "
                                             "не больше 2 000 страниц.")};
    // Refusal by size has to be there as soon as Print() returns, without a timed step. Refusal by
    // pages comes in the course of the steps, so it is waited for.
    if (byItsSize)
        QCOMPARE(e.errors, refused);
    QTRY_COMPARE(e.errors, refused);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    QVERIFY(!e.f9().Timer1.isActive());
}

void EditorPrintWindowTest::cancelledOpenAfterPrintingKeepsToItsOwnName_data()
{
    QTest::addColumn<QString>("before");  // what "Открыть" did before the printing
    QTest::addColumn<bool>("printedHasPassword");
    // The password matters because a protected task goes through the window that opening uses as
    // well, where the name of the printed file could be left behind.
    QTest::newRow("nothing, printed with a password") << "nothing" << true;
    QTest::newRow("nothing, printed without one") << "nothing" << false;
    QTest::newRow("a missing file") << "missing" << true;
    QTest::newRow("a missing file, there since") << "missing, there since" << true;
}

// Printing and opening remember a name each: a cancelled "Открыть" reads
// again only what "Открыть" chose before, never the file printed last.
void EditorPrintWindowTest::cancelledOpenAfterPrintingKeepsToItsOwnName()
{
    QFETCH(QString, before);
    QFETCH(bool, printedHasPassword);
    Editor& e = *editor_;
    // Only a path at first: no file is made under it until the last row does so after printing.
    const QString opened = e.Path(QStringLiteral("открытый.zdn"));
    if (before != QLatin1String("nothing")) {
        // The attempt fails, but the name chosen is still remembered by the opening command, as
        // the dialog's starting name shows below.
        e.dialogAnswer = opened;
        e.f1().N6->trigger();
        QCOMPARE(e.errors, QStringList{QStringLiteral("File not found")});
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    }
    const QString printed = WriteTask(QStringLiteral("печать.zdn"),
                                      TestBody(printedHasPassword ? QStringLiteral("Тайна") : NoPassword(), TestQuestions));
    PLAYER_STEP(Print(printed));
    if (printedHasPassword) {
        QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
        TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
    }
    QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("9"));
    Editor::Click(e.f9().Button3);
    QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    // The file appears under the remembered name only now, with a password of its own. That
    // password tells it apart from the printed file, whose password is "Тайна".
    if (before == QLatin1String("missing, there since"))
        WriteTask(QFileInfo(opened).fileName(), CheckBody(QStringLiteral("ключ"), CheckQuestions));

    // The error of the first attempt is removed so that the lists below show what the cancelled
    // dialog caused. With no answer set the dialog counts as cancelled.
    e.errors.clear();
    e.dialogAnswer.reset();
    e.f1().N6->trigger();
    QCOMPARE(e.requests.last().kind, platform::FileDialogRequest::Kind::Open);
    // The dialog starts from the name opening used last, or from none, whatever has been printed
    // since.
    QCOMPARE(e.requests.last().fileName, before == QLatin1String("nothing") ? QString() : opened);
    QVERIFY(!e.program->Ended());
    if (before == QLatin1String("nothing")) {
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
        QVERIFY(e.errors.isEmpty());
    } else if (before == QLatin1String("missing")) {
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
        // Cancelling reads the remembered name again, and the file is still missing, so the same
        // error comes a second time.
        QCOMPARE(e.errors, QStringList{QStringLiteral("File not found")});
    } else {
        // The password asked is that of the file opened, and so is the file shown.
        QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
        // The printed file's password must not let this one through.
        TypeText(e.f8().Edit1, QStringLiteral("Тайна"));
        QTRY_VERIFY(!e.f8().Timer1.isActive());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("8"));
        // One Backspace has to leave nothing of the five letters typed, since "ключ" must match by
        // itself right after it.
        QTest::keyClick(e.f8().Edit1, Qt::Key_Backspace);
        TypeText(e.f8().Edit1, QStringLiteral("ключ"));
        QTRY_COMPARE(e.VisibleWindows(), QStringLiteral("6"));
        QCOMPARE(e.f6().Label1.Caption, opened);
        // The task is loaded after the window has appeared, so its rows are read only when loading
        // is over.
        QTRY_VERIFY(!e.f6().IsLoading());
        QCOMPARE(e.f6().Row(7), CheckQuestions[0].text);
        QVERIFY(e.errors.isEmpty());
    }

    // "Печать…" offers the file printed last.
    if (e.VisibleWindows() == QLatin1String("1")) {
        // Reached in the rows that ended at the main window; the last row ends in window 6.
        // Opening has had its own name in between, and the print dialog must still start from the
        // printed file.
        e.dialogAnswer.reset();
        e.f1().N8->trigger();
        QCOMPARE(e.requests.last().fileName, printed);
        QCOMPARE(e.VisibleWindows(), QStringLiteral("1"));
    }
}

QTEST_MAIN(EditorPrintWindowTest)
#include "tst_editorprintwindow.moc"
