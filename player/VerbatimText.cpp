/*
 * Turns stored texts into what labels and buttons show, with DisplayText as the shared step for
 * line breaks.
 */
#include "VerbatimText.h"

#include <QAbstractButton>
#include <QLabel>

namespace player {

QString DisplayText(const QString& text)
{
    QString shown = text;
    // The pairs go first: otherwise each "\r\n" would become two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void SetPlainText(QLabel* label, const QString& text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(DisplayText(text));
}

void SetCaption(QAbstractButton* button, const QString& text)
{
    // text() gets doubled ampersands and changed line breaks, so Caption reads the original from
    // this property.
    button->setProperty("caption", text);
    button->setText(DisplayText(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

QString Caption(const QAbstractButton* button) { return button->property("caption").toString(); }

}  // namespace player
