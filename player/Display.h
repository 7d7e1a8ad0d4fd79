// How task texts are put into widgets: exactly as stored, never as markup or
// mnemonics, and a question typed on several lines shown on several lines.
#pragma once

#include <QFont>
#include <QString>

class QAbstractButton;
class QLabel;

namespace player {

// The bold serif type several windows set their texts in.
QFont BoldSerifFont(int pointSize);

QString DisplayText(const QString& text);
void SetPlainText(QLabel* label, const QString& text);
// Button captions are kept verbatim: "&" is shown, not taken as a mnemonic.
void SetCaption(QAbstractButton* button, const QString& text);
QString Caption(const QAbstractButton* button);

}  // namespace player
