// The time of a run: the seconds from its first question shown to its end,
// and a time limit counted down in the run window.
//
// The time left is worked out from the program's run clock at every tick,
// never by counting ticks, so a tick that comes late (a busy machine, a
// window being dragged) does not stretch the limit.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QLabel;
class QWidget;

namespace player {

class PlayerProgram;

// Tells the student, in a box titled as the run window `window`, that the
// time is up and the questions left count as unanswered.
void SayTimeUp(QWidget* window);

class RunTime : public QObject {
public:
    // `label` shows "Осталось: MM:SS" while a limit runs, in its last
    // minute as a warning, and is hidden otherwise; `timeUp` ends the run
    // when the limit is reached, as a handler of `window`, which owns this.
    RunTime(PlayerProgram& program, QLabel* label, QWidget* window, std::function<void()> timeUp);

    // The first question is shown: timing starts, with a limit of
    // `minutes` when it is not 0.
    void Start(int minutes);
    // The run has ended: the countdown stops.
    void Stop();
    // Whole seconds since Start.
    int Seconds() const;

private:
    void Tick();
    void ShowLeft(std::chrono::seconds left);
    void ShowWarning(bool warning);

    PlayerProgram& program_;
    QLabel* label_;
    QWidget* window_;
    std::function<void()> timeUp_;
    QTimer timer_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::milliseconds limit_{0};
};

// The time left from which the countdown shows as a warning.
inline constexpr std::chrono::seconds TimeLeftWarning{60};

}  // namespace player
