#include "RunTime.h"

#include "ErrorBox.h"
#include "PlayerProgram.h"
#include "RunPlan.h"

#include <QLabel>

namespace player {

RunTime::RunTime(PlayerProgram& program, QLabel* label, QWidget* window, std::function<void()> timeUp)
    : QObject(window), program_(program), label_(label), window_(window), timeUp_(std::move(timeUp))
{
    label_->setVisible(false);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void RunTime::Start(int minutes)
{
    start_ = program_.RunClock();
    limit_ = std::chrono::minutes(minutes);
    label_->setVisible(minutes > 0);
    if (minutes <= 0)
        return;
    ShowLeft(std::chrono::minutes(minutes));
    timer_.start(program_.TickInterval);
}

void RunTime::Stop() { timer_.stop(); }

int RunTime::Seconds() const
{
    return int(std::chrono::duration_cast<std::chrono::seconds>(program_.RunClock() - start_).count());
}

// The time left is shown rounded up: "00:00" only once it is over.
void RunTime::Tick()
{
    const auto left = limit_ - (program_.RunClock() - start_);
    if (left > std::chrono::steady_clock::duration::zero()) {
        ShowLeft(std::chrono::ceil<std::chrono::seconds>(left));
        return;
    }
    timer_.stop();
    ShowLeft(std::chrono::seconds(0));
    platform::RunHandler(window_, timeUp_);
}

void RunTime::ShowLeft(std::chrono::seconds left)
{
    label_->setText(QStringLiteral("Осталось: ")
                    + QString::fromStdString(taskfile::TimeLeftText(int(left.count()))));
    ShowWarning(left <= TimeLeftWarning);
}

// White on dark red reads whatever the desktop's colours and the window's
// own, and a filled background changes no size: nothing else moves.
void RunTime::ShowWarning(bool warning)
{
    if (label_->autoFillBackground() == warning)
        return;
    QPalette palette;  // none of its own: the window's again
    if (warning) {
        palette = label_->palette();
        palette.setColor(QPalette::Window, QColor(160, 0, 0));
        palette.setColor(QPalette::WindowText, QColor(Qt::white));
    }
    label_->setPalette(palette);
    label_->setAutoFillBackground(warning);
}

void SayTimeUp(QWidget* window)
{
    platform::ShowMessageBox(window, window->windowTitle(),
                             QStringLiteral("Время вышло. На оставшиеся вопросы ответы не засчитаны."));
}

}  // namespace player
