// Tests of the focus that can be seen: every kind of control framed in the
// highlight colour when it has the focus.
#include "Application.h"
#include "FocusFrame.h"
#include "FocusPixels.h"
#include "PlatformTestSupport.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace platform;
using namespace platformtest;

class FocusFrameTest : public QObject {
    Q_OBJECT

private slots:
    void focusFrame_seenAtAGlance_data();
    void focusFrame_seenAtAGlance();
};

void FocusFrameTest::focusFrame_seenAtAGlance_data()
{
    QTest::addColumn<QString>("kind");
    // The kind is both the name of the row and its data, so a failure names the control.
    for (const char* kind : {"button", "check box", "radio button", "line edit", "memo", "combo box"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Focused, a control is framed in the highlight colour two pixels wide: at
// least half as many pixels again as a one-pixel line round it would change.
void FocusFrameTest::focusFrame_seenAtAGlance()
{
    QFETCH(QString, kind);
    SetUpApplication(*qApp, QStringLiteral("tst_focusframe"));
    // Runs on every way out, a failed check included, so the translators do not stay installed for
    // the next row.
    const auto removeTranslators = qScopeGuard(RemoveTranslators);
    // Stops at once if the set-up did not leave the focus style in place, since the pixel count
    // below would then say nothing about it.
    QVERIFY(dynamic_cast<FocusFrameStyle*>(QApplication::style()));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* control = nullptr;
    if (kind == QLatin1String("button"))
        control = new QPushButton(QStringLiteral("Следующий"), &window);
    else if (kind == QLatin1String("check box"))
        control = new QCheckBox(QStringLiteral("С ключом ответов"), &window);
    else if (kind == QLatin1String("radio button"))
        control = new QRadioButton(QStringLiteral("а) Ответ"), &window);
    else if (kind == QLatin1String("line edit"))
        control = new QLineEdit(&window);
    else if (kind == QLatin1String("memo"))
        control = new QPlainTextEdit(&window);
    else {
        // The last branch takes any kind not named above, so a new row needs a branch of its own
        // or it would test a combo box again.
        auto* combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("Все"), QStringLiteral("Один")});
        control = combo;
    }
    // Something else has to hold the focus for the first picture; alone in the window, the control
    // could have it from the start.
    auto* other = new QPushButton(QStringLiteral("Другая"), &window);
    layout->addWidget(control);
    layout->addWidget(other);
    window.show();
    // Waits for the window to be active, not merely exposed, because hasFocus() is true only in
    // the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    const QImage unfocused = control->grab().toImage();
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    const QImage focused = control->grab().toImage();
    // The pictures are compared pixel by pixel, so gaining the focus must not change the size of
    // the control.
    QCOMPARE(focused.size(), unfocused.size());

    const int framed = PixelsTurnedHighlight(unfocused, focused, control->palette().color(QPalette::Highlight));
    const int line = 2 * (focused.width() + focused.height());
    // For a control of 100 by 30 the line is 260 and the limit 390. A frame two pixels wide covers
    // 504 pixels and passes; one of a single pixel covers 256 and fails. The margin leaves room
    // for rounded corners and blended edges.
    QVERIFY2(framed >= line * 3 / 2, qPrintable(QStringLiteral("%1 pixels against a line of %2").arg(framed).arg(line)));
}

QTEST_MAIN(FocusFrameTest)
#include "tst_focusframe.moc"
