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

// Setting a memo's whole text marks its document unmodified; a user's edit
// marks it modified.
void ChangeWatch::Watch(QPlainTextEdit* memo)
{
    connect(memo->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (modified)
            Mark();
    });
}

void ChangeWatch::Watch(QAbstractButton* button)
{
    connect(button, &QAbstractButton::clicked, this, &ChangeWatch::Mark);
}

}  // namespace platform
