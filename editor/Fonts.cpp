#include "Fonts.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace editor {

namespace {
const char* const HeadingProperty = "editorHeading";

class HeadingAccessible : public QAccessibleWidget {
public:
    explicit HeadingAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Heading) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* HeadingFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QLabel") && object->property(HeadingProperty).toBool())
        return new HeadingAccessible(static_cast<QLabel*>(object));
    return nullptr;
}
}  // namespace

// The mark is set before anything asks for the label's interface, so Qt's
// own static text is never made for it.
QLabel* MakeHeading(const QString& text, int pointSize, QWidget* parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(HeadingFactory), true);
    (void)factoryInstalled;
    auto* label = new QLabel(parent);
    label->setProperty(HeadingProperty, true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(EditorFont(pointSize));
    label->setWordWrap(true);
    label->setText(text);
    // One made while the label was being made, with a screen reader
    // listening, is Qt's static text: it goes.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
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

}  // namespace editor
