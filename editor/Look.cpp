/*
 * Makes the fonts, headings and buttons that windows share, and puts their refusals and questions
 * in message boxes. A heading is a plain QLabel marked with a dynamic property; an accessibility
 * factory, installed with the first heading, looks for that mark and gives the label the heading
 * role. The two refusing functions return true once they have shown a fault, while ConfirmBack
 * returns true when going back may proceed. The key filter reports typed characters and lets the
 * events travel on.
 */
#include "Look.h"

#include "Encoding.h"
#include "ErrorBox.h"
#include "QuestionGap.h"
#include "QuestionImport.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace editor {

namespace {
const char* const HeadingProperty = "editorHeading";

class HeadingAccessible : public QAccessibleWidget {
public:
    explicit HeadingAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Heading) {}

    QString text(QAccessible::Text kind) const override
    {
        // Read from the label at each request, so a later setText changes the spoken name as well.
        if (kind == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* HeadingFactory(const QString& className, QObject* object)
{
    // Qt asks with the object's class name and then those of its base classes, so a marked
    // subclass of QLabel also arrives here as "QLabel". Null leaves the object to other factories.
    if (className == QLatin1String("QLabel") && object->property(HeadingProperty).toBool())
        return new HeadingAccessible(static_cast<QLabel*>(object));
    return nullptr;
}
}  // namespace

// The mark is set before anything asks for the label's interface, so Qt's
// own static text is never made for it.
QLabel* MakeHeading(const QString& text, int pointSize, QWidget* parent)
{
    // A static initialiser runs once, which keeps a second heading from installing the factory
    // again; the comma gives the void call a value to store.
    static const bool factoryInstalled = (QAccessible::installFactory(HeadingFactory), true);
    (void)factoryInstalled;
    auto* label = new QLabel(parent);
    label->setProperty(HeadingProperty, true);
    // Without this QLabel guesses the format, and text that looks like markup would be rendered
    // instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setFont(EditorFont(pointSize));
    label->setWordWrap(true);
    label->setText(text);
    // One made while the label was being made, with a screen reader
    // listening, is Qt's static text: it goes.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
    // Deleting it also empties Qt's cache for the label, so the next query reaches the factory,
    // which now finds the mark.
    if (made && !dynamic_cast<HeadingAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    return label;
}

QFont EditorFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("sans-serif"), pointSize, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Only the first character decides, so only it is converted.
bool RefuseLostLineStart(QWidget* window, int question, const QString& part, const QString& text)
{
    // An empty text passes an empty string on; an empty fault in return means the line start
    // survives.
    const std::string fault = questionimport::LostLineStartFault(platform::ToCp1251(QStringView(text).left(1)));
    if (fault.empty())
        return false;
    platform::ShowMessageBox(window, window->windowTitle(),
                             QStringLiteral("Вопрос %1: %2 ").arg(question).arg(part) + QString::fromUtf8(fault));
    return true;
}

namespace {
QString MissingPart(const taskfile::QuestionGap& gap)
{
    switch (gap.part) {
    case taskfile::QuestionPart::None:
        break;
    case taskfile::QuestionPart::Text:
        return QStringLiteral("нет текста вопроса.");
    case taskfile::QuestionPart::Answer:
        // The answer is a zero-based index into the four letters: 2 gives «в». It must stay within
        // 0 to 3.
        return QStringLiteral("нет ответа «%1)».").arg(QStringLiteral("абвг")[gap.answer]);
    case taskfile::QuestionPart::Mark:
        return QStringLiteral("не отмечен правильный ответ.");
    case taskfile::QuestionPart::Expected:
        return QStringLiteral("нет ответа.");
    }
    return {};
}
}  // namespace

bool RefuseIncompleteQuestion(QWidget* window, int question, const taskfile::QuestionGap& gap)
{
    if (!gap)
        return false;
    platform::ShowMessageBox(window, window->windowTitle(),
                             QStringLiteral("Вопрос %1: ").arg(question) + MissingPart(gap));
    return true;
}

bool ConfirmBack(QWidget* window, bool wouldLoseQuestions)
{
    // When nothing would be lost the right side is not evaluated, so no box appears.
    return !wouldLoseQuestions
        || platform::AskQuestion(window, QStringLiteral("Вернуться в главное окно? Введённые вопросы будут потеряны."));
}

QPushButton* MakeButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(caption);
    return button;
}

KeyPreview::KeyPreview(QWidget* window, std::function<void(QChar)> keyPress)
    : QObject(window), window_(window), keyPress_(std::move(keyPress))
{
    window->installEventFilter(this);
    // The search covers nested children too, but a control added after construction gets no
    // filter.
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        current_ = nullptr;
    } else if (event->type() == QEvent::KeyPress && event != current_) {
        // A press that a control ignores is offered to its parents as the same event object, so
        // comparing pointers skips those repeat visits.
        current_ = event;
        for (const QChar key : static_cast<QKeyEvent*>(event)->text())
            platform::RunHandler(window_, [&] { keyPress_(key); });
    }
    // The base class answers false, so the key still reaches the control.
    return QObject::eventFilter(watched, event);
}

}  // namespace editor
