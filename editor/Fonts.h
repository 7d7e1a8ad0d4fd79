// The type of the editor's windows: their one font, and headings over
// sections of text.
#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace editor {

QFont EditorFont(int pointSize, bool bold = true);
// A heading over a section of text: bold, `pointSize` large, and a heading to
// screen readers, which read its text as its name.
QLabel* MakeHeading(const QString& text, int pointSize, QWidget* parent);

}  // namespace editor
