// A task's texts put into widgets exactly as stored: never read as markup or
// as mnemonics, and a text typed on several lines shown on several lines.
// The places that wrap a text of any length in a fixed size are in
// WrappingPlaces.h.
#pragma once

#include <QString>

class QAbstractButton;
class QLabel;

namespace player {

// `text` with each line break of the file ("\r\n", or "\r" alone) as the
// '\n' a widget breaks its line at.
QString DisplayText(const QString& text);
void SetPlainText(QLabel* label, const QString& text);
// Button captions are kept verbatim: "&" is shown, not taken as a mnemonic.
void SetCaption(QAbstractButton* button, const QString& text);
QString Caption(const QAbstractButton* button);

}  // namespace player
