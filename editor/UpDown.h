// An up-down spinner attached to an edit box: its arrows, and the Up and
// Down keys typed in the box, step the number in the box within a range.
//
// The box stays an ordinary text box: it may hold any text, which the
// spinner reads as its starting number only when it is a whole number.
#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

namespace editor {

class TUpDown : public QWidget {
public:
    TUpDown(QLineEdit* associate, int min, int max, int position, const QString& name,
            QWidget* parent);

    int Min;
    int Max;
    int Position;
    QToolButton* UpButton;
    QToolButton* DownButton;

    // Runs after every step the user makes, once the box shows the new number.
    std::function<void()> OnClick;

    void Step(int delta);
    // The number a step starts from: the box's, when it holds a whole number.
    int Number() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* associate_;
};

}  // namespace editor
