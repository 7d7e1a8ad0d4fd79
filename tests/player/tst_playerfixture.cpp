// The task file format pinned end to end: two small task files written here
// as literal bytes, not by the project's writer nor with its Scramble, that
// the player loads and runs to a known result. A change to the scramble
// offset, the line layout or the fixed texts on either side of the file
// fails here even when the writer and the reader change together.
//
// The body bytes are worked out by hand: with the scramble offset 255 each
// stored byte is the Windows-1251 code of the plain character less one
// (mod 256). The comment above each line gives the plain text and its codes.
#include "PlayerHarness.h"

using namespace playertest;

namespace {

// A test of three questions; its password is "Ok1".
const char TestFixture[] =
    // Lines 1 to 5, the grade lines, plain.
    "085 - 5\r\n"
    "065 - 4\r\n"
    "045 - 3\r\n"
    "025 - 2\r\n"
    "000 - 1\r\n"
    // Lines 6 to 15, ten filler lines of ten characters (codes 32 to 225).
    "k9#Qz!m2Lp\r\n"
    " x7*Rt&b0W\r\n"
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\r\n"  // АБВГДЕЖЗИЙ
    "          \r\n"
    "Zz~}|{`_^]\r\n"
    "0123456789\r\n"
    "\xE1\xE0\xDF\xDE\xDD\xDC\xDB\xDA\xD9\xD8\r\n"  // баЯЮЭЬЫЪЩШ
    "  ##  ##  \r\n"
    "abcdefghij\r\n"
    "!@#$%^&*()\r\n"
    // Line 16, "тест": F2 E5 F1 F2.
    "\xF1\xE4\xF0\xF1\r\n"
    // Line 17, the password "Ok1": 4F 6B 31.
    "\x4E\x6A\x30\r\n"
    // Question 1. "2+2=?": 32 2B 32 3D 3F.
    "\x31\x2A\x31\x3C\x3E\r\n"
    // "а) 3": E0 29 20 33.
    "\xDF\x28\x1F\x32\r\n"
    // "б) 4": E1 29 20 34.
    "\xE0\x28\x1F\x33\r\n"
    // "в) 5": E2 29 20 35.
    "\xE1\x28\x1F\x34\r\n"
    // "г) 22": E3 29 20 32 32.
    "\xE2\x28\x1F\x31\x31\r\n"
    // "Правильный ответ: б) ": CF F0 E0 E2 E8 EB FC ED FB E9 20 EE F2 E2 E5 F2
    // 3A 20, then E1 29 20.
    "\xCE\xEF\xDF\xE1\xE7\xEA\xFB\xEC\xFA\xE8\x1F\xED\xF1\xE1\xE4\xF1\x39\x1F"
    "\xE0\x28\x1F\r\n"
    // Question 2. "Река?": D0 E5 EA E0 3F.
    "\xCF\xE4\xE9\xDF\x3E\r\n"
    // "а) Волга": E0 29 20 C2 EE EB E3 E0.
    "\xDF\x28\x1F\xC1\xED\xEA\xE2\xDF\r\n"
    // "б) Нил": E1 29 20 CD E8 EB.
    "\xE0\x28\x1F\xCC\xE7\xEA\r\n"
    // "в) Дон": E2 29 20 C4 EE ED.
    "\xE1\x28\x1F\xC3\xED\xEC\r\n"
    // "г) Обь": E3 29 20 CE E1 FC.
    "\xE2\x28\x1F\xCD\xE0\xFB\r\n"
    // "Правильный ответ: а) ".
    "\xCE\xEF\xDF\xE1\xE7\xEA\xFB\xEC\xFA\xE8\x1F\xED\xF1\xE1\xE4\xF1\x39\x1F"
    "\xDF\x28\x1F\r\n"
    // Question 3. "Да?": C4 E0 3F.
    "\xC3\xDF\x3E\r\n"
    // "а) да": E0 29 20 E4 E0.
    "\xDF\x28\x1F\xE3\xDF\r\n"
    // "б) нет": E1 29 20 ED E5 F2.
    "\xE0\x28\x1F\xEC\xE4\xF1\r\n"
    // "в) может": E2 29 20 EC EE E6 E5 F2.
    "\xE1\x28\x1F\xEB\xED\xE5\xE4\xF1\r\n"
    // "г) не знаю": E3 29 20 ED E5 20 E7 ED E0 FE.
    "\xE2\x28\x1F\xEC\xE4\x1F\xE6\xEC\xDF\xFD\r\n"
    // "Правильный ответ: в) ".
    "\xCE\xEF\xDF\xE1\xE7\xEA\xFB\xEC\xFA\xE8\x1F\xED\xF1\xE1\xE4\xF1\x39\x1F"
    "\xE1\x28\x1F\r\n";

// A knowledge check of four questions without a password, ending with the
// empty line the line editor leaves.
const char CheckFixture[] =
    // Lines 1 to 5, the grade lines, plain.
    "090 - 5\r\n"
    "070 - 4\r\n"
    "050 - 3\r\n"
    "030 - 2\r\n"
    "000 - 1\r\n"
    // Lines 6 to 15, ten filler lines.
    "   FILLER \r\n"
    "\xDF\xE0\xE1 \xC0\xC1 \xDF\xE0\xE1\r\n"  // "Яаб АБ Яаб"
    "..........\r\n"
    "          \r\n"
    "Q#w$E%r^T&\r\n"
    "9876543210\r\n"
    " \xE1\xE1\xE1\xE1\xE1\xE1\xE1\xE1\xE1\r\n"  // " ббббббббб"
    "+-+-+-+-+-\r\n"
    "xXxXxXxXxX\r\n"
    "          \r\n"
    // Line 16, "Проверка знаний": CF F0 EE E2 E5 F0 EA E0 20 E7 ED E0 ED E8 E9.
    "\xCE\xEF\xED\xE1\xE4\xEF\xE9\xDF\x1F\xE6\xEC\xDF\xEC\xE7\xE8\r\n"
    // Line 17, "нет защиты на работе": ED E5 F2 20 E7 E0 F9 E8 F2 FB 20 ED E0 20
    // F0 E0 E1 EE F2 E5.
    "\xEC\xE4\xF1\x1F\xE6\xDF\xF8\xE7\xF1\xFA\x1F\xEC\xDF\x1F\xEF\xDF\xE0\xED\xF1\xE4\r\n"
    // Question 1, "2*3=?": 32 2A 33 3D 3F; expected "6": 36.
    "\x31\x29\x32\x3C\x3E\r\n"
    "\x35\r\n"
    // Question 2, "Кот?": CA EE F2 3F; expected "cat": 63 61 74.
    "\xC9\xED\xF1\x3E\r\n"
    "\x62\x60\x73\r\n"
    // Question 3, "Зима?": C7 E8 EC E0 3F; expected "холодно": F5 EE EB EE E4 ED EE.
    "\xC6\xE7\xEB\xDF\x3E\r\n"
    "\xF4\xED\xEA\xED\xE3\xEC\xED\r\n"
    // Question 4, "Лето?": CB E5 F2 EE 3F; expected "тепло": F2 E5 EF EB EE.
    "\xCA\xE4\xF1\xED\x3E\r\n"
    "\xF1\xE4\xEE\xEA\xED\r\n"
    // The empty line at the end.
    "\r\n";

QByteArray Bytes(const char* text, std::size_t size) { return QByteArray(text, qsizetype(size - 1)); }

}  // namespace

class PlayerFixtureTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void testFixtureRunsToAKnownResult();
    void checkFixtureRunsToAKnownResult();

private:
    QString Cell(int row, int column) const;
    void CompareQuestion(const QString& number, const QString& question,
                         const QStringList& captions);

    std::unique_ptr<Player> player_;
};

void PlayerFixtureTest::init()
{
    player_ = std::make_unique<Player>();
    QLocale::setDefault(QLocale::c());
}

void PlayerFixtureTest::cleanup() { player_.reset(); }

QString PlayerFixtureTest::Cell(int row, int column) const
{
    const QTableWidgetItem* item = player_->f6().StringGrid1->item(row, column);
    return item ? item->text() : QStringLiteral("<no item>");
}

void PlayerFixtureTest::CompareQuestion(const QString& number, const QString& question,
                                        const QStringList& captions)
{
    Player& p = *player_;
    QCOMPARE(p.f2().Label1->text(), number);
    QCOMPARE(p.f2().StaticText1->text(), question);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(p.Radios()[std::size_t(i)]->text(), captions[i]);
        QVERIFY(!p.Radios()[std::size_t(i)]->isChecked());
    }
}

void PlayerFixtureTest::testFixtureRunsToAKnownResult()
{
    Player& p = *player_;
    PLAYER_STEP(ShowAndOpenBytes(p, Bytes(TestFixture, sizeof TestFixture)));
    QTRY_VERIFY(p.f2().isVisible());
    QCOMPARE(p.VisibleWindows(), QStringLiteral("2"));

    // Question 1: б is right and chosen.
    PLAYER_STEP(CompareQuestion(QStringLiteral("1"), QStringLiteral("2+2=?"),
                                {QStringLiteral("а) 3"), QStringLiteral("б) 4"),
                                 QStringLiteral("в) 5"), QStringLiteral("г) 22")}));
    PLAYER_STEP(p.ChooseAnswer(1));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    // Question 2: а is right, г chosen.
    PLAYER_STEP(CompareQuestion(QStringLiteral("2"), QStringLiteral("Река?"),
                                {QStringLiteral("а) Волга"), QStringLiteral("б) Нил"),
                                 QStringLiteral("в) Дон"), QStringLiteral("г) Обь")}));
    PLAYER_STEP(p.ChooseAnswer(3));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);
    // Question 3: в is right and chosen.
    PLAYER_STEP(CompareQuestion(QStringLiteral("3"), QStringLiteral("Да?"),
                                {QStringLiteral("а) да"), QStringLiteral("б) нет"),
                                 QStringLiteral("в) может"), QStringLiteral("г) не знаю")}));
    PLAYER_STEP(p.ChooseAnswer(2));
    QTest::mouseClick(p.f2().Button2, Qt::LeftButton);

    // The gate waits for "Ok1", and nothing shorter opens it.
    QVERIFY(p.f4().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&p.f4()));
    QTest::qWait(50);
    QCOMPARE(p.VisibleWindows(), QStringLiteral("4"));
    TypeText(p.f4().Edit1, QStringLiteral("Ok"));
    QVERIFY(!p.f4().Button1->isVisible());
    TypeText(p.f4().Edit1, QStringLiteral("1"));
    QVERIFY(p.f4().Button1->isVisible());
    QTest::mouseClick(p.f4().Button1, Qt::LeftButton);

    // 2 of 3 is 66.67 %: at least 65, below 85, so grade line 2's "4".
    QCOMPARE(p.VisibleWindows(), QStringLiteral("5"));
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("2"));
    QCOMPARE(p.f5().Label3->text(), QStringLiteral("66.6666666666667"));
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("4"));

    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QCOMPARE(p.VisibleWindows(), QStringLiteral("6"));
    QCOMPARE(Cell(0, 0), QStringLiteral("Ваш ответ"));
    QCOMPARE(Cell(0, 1), QStringLiteral("Правильный ответ"));
    QCOMPARE(Cell(1, 0), QStringLiteral("б) 4"));
    QCOMPARE(Cell(1, 1), QStringLiteral("б) 4"));
    QCOMPARE(Cell(2, 0), QStringLiteral("г) Обь"));
    QCOMPARE(Cell(2, 1), QStringLiteral("а) Волга"));
    QCOMPARE(Cell(3, 0), QStringLiteral("в) может"));
    QCOMPARE(Cell(3, 1), QStringLiteral("в) может"));
    QCOMPARE(Cell(4, 0), QString());
    QCOMPARE(Cell(4, 1), QString());
    QVERIFY(p.errors.isEmpty());
}

void PlayerFixtureTest::checkFixtureRunsToAKnownResult()
{
    Player& p = *player_;
    PLAYER_STEP(ShowAndOpenBytes(p, Bytes(CheckFixture, sizeof CheckFixture)));
    QTRY_VERIFY(p.f3().isVisible());
    QCOMPARE(p.VisibleWindows(), QStringLiteral("3"));

    const QStringList questions{QStringLiteral("2*3=?"), QStringLiteral("Кот?"),
                                QStringLiteral("Зима?"), QStringLiteral("Лето?")};
    const QStringList typed{QStringLiteral("6"), QStringLiteral("кот"),
                            QStringLiteral("холодно"), QStringLiteral("тепло")};
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(p.f3().Label1->text(), QString::number(k));
        QCOMPARE(p.f3().StaticText1->text(), questions[k - 1]);
        PLAYER_STEP(p.AnswerCheck(typed[k - 1]));
    }

    // No password: the result follows on its own. 3 of 4 is 75 %, grade 4.
    QTRY_COMPARE(p.VisibleWindows(), QStringLiteral("5"));
    QCOMPARE(p.f5().Label1->text(), QStringLiteral("4"));
    QCOMPARE(p.f5().Label2->text(), QStringLiteral("3"));
    QCOMPARE(p.f5().Label3->text(), QStringLiteral("75"));
    QCOMPARE(p.f5().Panel1->text(), QStringLiteral("4"));

    QTest::mouseClick(p.f5().Button2, Qt::LeftButton);
    QCOMPARE(p.VisibleWindows(), QStringLiteral("6"));
    const QStringList expected{QStringLiteral("6"), QStringLiteral("cat"),
                               QStringLiteral("холодно"), QStringLiteral("тепло")};
    for (int row = 1; row <= 4; ++row) {
        QCOMPARE(Cell(row, 0), typed[row - 1]);
        QCOMPARE(Cell(row, 1), expected[row - 1]);
    }
    QCOMPARE(Cell(5, 0), QString());
    QCOMPARE(Cell(5, 1), QString());
    QVERIFY(p.errors.isEmpty());
}

QTEST_MAIN(PlayerFixtureTest)
#include "tst_playerfixture.moc"
