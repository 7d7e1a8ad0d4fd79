#include "ErrorBox.h"

#include "FileNames.h"
#include "InOutError.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace platform {

namespace {
ErrorBoxHook& ErrorHook()
{
    static ErrorBoxHook hook;
    return hook;
}

QuestionBoxHook& QuestionHook()
{
    static QuestionBoxHook hook;
    return hook;
}

// The window a box belongs to: the owner's own while it is on screen. A
// handler may fail in a window it has just hidden, or one not yet placed.
QWidget* AnchorWindow(QWidget* owner)
{
    QWidget* window = owner ? owner->window() : nullptr;
    if (window && window->isVisible())
        return window;
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

// Qt places a dialog over its parent before the message box has worked out
// its size, and over a hidden parent at the screen's corner: this box
// places itself once its size is known.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(QWidget* owner, Icon icon, const QString& title, const QString& text)
        : QMessageBox(icon, title, text, NoButton, owner ? owner->window() : nullptr),
          anchor_(AnchorWindow(owner))
    {
        setTextFormat(Qt::PlainText);
        MakeRoomForTitle();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QRect area = anchor_ ? anchor_->frameGeometry()
                                   : (screen() ? screen()->availableGeometry() : QRect());
        if (area.isValid())
            move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        if (QAbstractButton* chosen = defaultButton())
            chosen->setFocus();
    }

private:
    // A window manager cuts a title that is wider than the box; the box is
    // at least as wide as its title set in a bold title bar font, with room
    // for the title bar's buttons.
    void MakeRoomForTitle()
    {
        QFont titleFont = font();
        titleFont.setBold(true);
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
        const int buttons = 4 * fontMetrics().height() * 2;
        const int width = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + buttons;
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (grid)
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                          grid->rowCount(), 0, 1, grid->columnCount());
    }

    QWidget* anchor_;
};

QString WindowTitle(QWidget* owner)
{
    return owner ? owner->window()->windowTitle() : QString();
}

MessageBoxHook& MessageHook()
{
    static MessageBoxHook hook;
    return hook;
}
}  // namespace

void SetErrorBoxHook(ErrorBoxHook hook) { ErrorHook() = std::move(hook); }

void SetQuestionBoxHook(QuestionBoxHook hook) { QuestionHook() = std::move(hook); }

namespace {
// Qt's Russian catalogue leaves "OK" in Latin letters; the box says it in
// Russian like every other button of the programs.
std::unique_ptr<QMessageBox> MakeOkBox(QWidget* owner, QMessageBox::Icon icon,
                                       const QString& title, const QString& text)
{
    auto box = std::make_unique<CentredMessageBox>(owner, icon, title, text);
    box->addButton(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}
}  // namespace

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& text)
{
    return MakeOkBox(owner, QMessageBox::Critical, QApplication::applicationDisplayName(), text);
}

std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* owner, const QString& text)
{
    auto box = std::make_unique<CentredMessageBox>(owner, QMessageBox::Question,
                                                   WindowTitle(owner), text);
    box->addButton(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box->addButton(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

QString ErrorText(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what());
    const auto* inOut = dynamic_cast<const files::EInOutError*>(&error);
    if (inOut != nullptr && !inOut->KeptBackup().empty())
        text += QStringLiteral("\n\nПрежнее содержимое файла вернуть не удалось, "
                               "его копия сохранена в файле\n")
            + platform::DecodeFileName(QByteArray::fromStdString(inOut->KeptBackup()));
    return text;
}

void ShowErrorBox(QWidget* parent, const QString& text)
{
    if (ErrorHook()) {
        ErrorHook()(text);
        return;
    }
    MakeErrorBox(parent, text)->exec();
}

bool AskQuestion(QWidget* parent, const QString& text)
{
    if (QuestionHook())
        return QuestionHook()(WindowTitle(parent), text);
    return MakeQuestionBox(parent, text)->exec() == QMessageBox::Yes;
}

void SetMessageBoxHook(MessageBoxHook hook) { MessageHook() = std::move(hook); }

void ShowMessageBox(QWidget* parent, const QString& title, const QString& text)
{
    if (MessageHook()) {
        MessageHook()(title, text);
        return;
    }
    MakeOkBox(parent, QMessageBox::Warning, title, text)->exec();
}

}  // namespace platform
