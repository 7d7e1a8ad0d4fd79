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

#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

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

namespace {
// What the user is told of a failure the standard library reports: its own
// texts name the exception's class or the function that raised it
// ("std::bad_alloc", "basic_string::_M_create"), which says nothing to a
// user. The program's own exceptions carry texts meant for the box.
std::optional<QString> LibraryFailureText(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error))
        return QStringLiteral("Недостаточно памяти: действие не выполнено.");
    if (const auto* system = dynamic_cast<const std::system_error*>(&error);
        system != nullptr && !dynamic_cast<const files::EInOutError*>(&error)) {
        const std::error_category& category = system->code().category();
        if (category == std::generic_category() || category == std::system_category())
            return QString::fromStdString(files::InOutErrorText(system->code().value()));
        return InternalFailureText();
    }
    const bool ours = dynamic_cast<const std::runtime_error*>(&error) != nullptr
                   && !dynamic_cast<const std::range_error*>(&error)
                   && !dynamic_cast<const std::overflow_error*>(&error)
                   && !dynamic_cast<const std::underflow_error*>(&error);
    if (!ours)
        return InternalFailureText();
    return std::nullopt;
}
}  // namespace

QString InternalFailureText() { return QStringLiteral("Внутренняя ошибка программы: действие не выполнено."); }

QString ErrorText(const std::exception& error)
{
    if (const auto text = LibraryFailureText(error))
        return *text;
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

namespace {
ChoiceBoxHook& ChoiceHook()
{
    static ChoiceBoxHook hook;
    return hook;
}
}  // namespace

void SetChoiceBoxHook(ChoiceBoxHook hook) { ChoiceHook() = std::move(hook); }

int ChooseOne(QWidget* parent, const QString& title, const QString& text, const QStringList& choices)
{
    if (ChoiceHook())
        return ChoiceHook()(title, text, choices);
    CentredMessageBox box(parent, QMessageBox::Question, title, text);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    QAbstractButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
    if (!buttons.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

void ShowMessageBox(QWidget* parent, const QString& title, const QString& text)
{
    if (MessageHook()) {
        MessageHook()(title, text);
        return;
    }
    MakeOkBox(parent, QMessageBox::Warning, title, text)->exec();
}

}  // namespace platform
