// A short note under a text box, such as which typed characters it left out.
//
// It stands over the window's other controls as a tooltip would, but stays
// until the box loses the focus or is hidden, or some seconds have passed: a
// tooltip goes at the release of the very key it would speak of.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace platform {

class BoxNote : public QLabel {
    Q_OBJECT

public:
    // How long a note stays when nothing else puts it away.
    static constexpr int ShownMilliseconds = 8000;

    // The note of `window`, made the first time; one note at a time per window.
    static BoxNote* Of(QWidget* window);

    // Shows `text` under `box` (a text box of this note's window): under the
    // line with the cursor in a box of several lines, above the box where
    // there is no room below.
    void Show(QWidget* box, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit BoxNote(QWidget* window);
    void Put();

    QPointer<QWidget> box_;
    QTimer timer_;
};

// BoxNote::Of(box->window())->Show(box, text).
void ShowBoxNote(QWidget* box, const QString& text);

}  // namespace platform
