#include "ChangeWatch.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace platform {

void ChangeWatch::Watch(QLineEdit* box)
{
    connect(box, &QLineEdit::textEdited, this, &ChangeWatch::Mark);
}

// A user's edit goes on the memo's undo; the window setting its whole text
// leaves nothing to undo (and passes through a modified document).
void ChangeWatch::Watch(QPlainTextEdit* memo)
{
    connect(memo->document(), &QTextDocument::undoCommandAdded, this, &ChangeWatch::Mark);
}

void ChangeWatch::Watch(QAbstractButton* button)
{
    connect(button, &QAbstractButton::clicked, this, &ChangeWatch::Mark);
}

}  // namespace platform
