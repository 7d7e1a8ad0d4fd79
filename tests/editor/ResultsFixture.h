// What the tests of the results window (TForm10) share: the records every
// test's journal folder starts from, the records a test adds, Alt with a
// Cyrillic letter, and a fixture that opens the window on that folder and
// reads its table.
#pragma once

#include "EditorHarness.h"

#include "ResultRecord.h"
#include "editor/Unit10.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <memory>

namespace resultstest {

using namespace editortest;
using playertest::Focused;

inline QByteArray Utf8(const std::string& text) { return QByteArray::fromStdString(text); }

// Three records: Мария and Иван finished in the same second, Иван's file
// name sorts first; Иван's percentage was written under a point locale.
// Each asked its questions in the file's order.
inline const journal::ResultRecord Maria = {"05.03.2026", "09:07:01", "Иванова Мария", "pc1", "maria",
                                             "физика.zdn", "Тест", "2", "1", "50", "3",
                                             {{"а", true}, {"", false}}, {}, 95};
inline const journal::ResultRecord Petr = {"04.03.2026", "10:00:00", "Петров Пётр", "pc2", "petr",
                                            "химия.zdn", "Проверочная работа", "1", "1", "100", "5",
                                            {{"Вода", true}}, {}, 40};
inline const journal::ResultRecord Ivan = {"05.03.2026", "09:07:01", "Сидоров Иван", "pc3", "ivan",
                                            "физика.zdn", "Тест", "3", "2", "66.6666666666667", "3",
                                            {{"б", true}, {"в", true}, {"г", false}}, {}, 250};
// Asked the questions of физика.zdn shuffled: 3, 1, 2.
inline const journal::ResultRecord Anna = {"05.03.2026", "09:30:00", "Алексеева Анна", "pc5", "anna",
                                            "физика.zdn", "Тест", "3", "2", "66,6666666666667", "3",
                                            {{"в", true}, {"а", true}, {"", false}}, {3, 1, 2}, 61};
inline const QString AnnaFile = QStringLiteral("2026-03-05_09-30-00_anna_pc5.csv");
// A record of физика.zdn written before the order and the time were kept.
inline const QByteArray OlgaBytes = "\xEF\xBB\xBF"
                                    "Дата;Время;Ученик;Компьютер;Пользователь;Файл задания;Вид;Вопросов;"
                                    "Верно;Процент;Оценка;Ответ 1;Итог 1;Ответ 2;Итог 2;Ответ 3;Итог 3\r\n"
                                    "05.03.2026;09:20:00;Орлова Ольга;pc4;olga;физика.zdn;Тест;3;1;"
                                    "33,3333333333333;2;а;+;б;-;в;-\r\n";
inline const QString OlgaFile = QStringLiteral("2026-03-05_09-20-00_olga_pc4.csv");

// Named as the player names them; Иван's name sorts before Мария's.
inline const QString MariaFile = QStringLiteral("2026-03-05_09-07-01_maria_pc1.csv");
inline const QString PetrFile = QStringLiteral("2026-03-04_10-00-00_petr_pc2.csv");
inline const QString IvanFile = QStringLiteral("2026-03-05_09-07-01_ivan_pc3.csv");

// A record file's name for the n-th file a test adds.
inline QString RecordName(int n) { return QStringLiteral("2026-03-06_10-00-00_user_pc_%1.csv").arg(n); }

// Alt with a Cyrillic letter, as the keyboard sends it.
inline void PressAlt(QChar letter)
{
    QWidget* target = Focused() ? Focused() : QApplication::activeWindow();
    QVERIFY2(target, "no window has the keyboard");
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.toUpper().unicode()), QString(letter),
                        Qt::AltModifier);
}

// A fresh editor for each test, under the Russian locale the results window
// formats its numbers by, with an empty journal folder of the test's own.
class EmptyJournalFixture {
protected:
    std::unique_ptr<Editor> editor_;
    QString folder_;

    // In each test's init() and cleanup().
    void StartWithEmptyFolder()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        editor_ = std::make_unique<Editor>();
        folder_ = editor_->Path(QStringLiteral("journal"));
        QVERIFY(QDir().mkpath(folder_));
    }

    void Stop()
    {
        editor_.reset();
        QLocale::setDefault(QLocale::c());
    }

    editor::TForm10& Results() const { return *editor_->program->Form10; }
};

// A fresh editor for each test, its journal folder holding Мария's, Пётр's
// and Иван's records, and the results window opened on it.
class ResultsFixture : public EmptyJournalFixture {
protected:
    // In each test's init(); cleanup() calls Stop().
    void Start()
    {
        StartWithEmptyFolder();
        if (QTest::currentTestFailed())
            return;
        WriteFile(MariaFile, Utf8(journal::ResultRecordBytes(Maria)));
        WriteFile(PetrFile, Utf8(journal::ResultRecordBytes(Petr)));
        WriteFile(IvanFile, Utf8(journal::ResultRecordBytes(Ivan)));
    }

    void WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QVERIFY(playertest::WriteBytes(folder_ + QLatin1Char('/') + name, bytes));
    }

    // The journal folder chosen through "Файл" / "Результаты…" by its shortcut.
    void OpenResults()
    {
        Editor& e = *editor_;
        QVERIFY(QTest::qWaitForWindowActive(&e.f1()));
        e.dialogAnswer = folder_;
        QTest::keyClick(&e.f1(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(e.requests.size(), 1);
        QVERIFY(e.requests[0].kind == platform::FileDialogRequest::Kind::Folder);
        QCOMPARE(e.requests[0].title, QStringLiteral("Папка с результатами"));
        QVERIFY(Results().isVisible());
        QCOMPARE(e.VisibleWindows(), QStringLiteral("10"));
    }

    QString Cell(int row, int column) const
    {
        return Results().StringGrid1->model()->index(row, column).data().toString();
    }

    // Column `column` of every row shown, top to bottom.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < Results().StringGrid1->model()->rowCount(); ++row)
            texts << Cell(row, column);
        return texts;
    }

    // "Компьютер" and "Вид" through their items of the titles' context menu.
    void ShowHiddenColumns() const
    {
        for (QAction* action : Results().StringGrid1->horizontalHeader()->actions())
            if (action->isCheckable() && !action->isChecked())
                action->trigger();
        QHeaderView* header = Results().StringGrid1->horizontalHeader();
        QVERIFY(!header->isSectionHidden(3) && !header->isSectionHidden(5));
    }

    void ClickHeader(int column) const
    {
        QHeaderView* header = Results().StringGrid1->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
    }
};

}  // namespace resultstest
