// Base of every window: its show and close events run the window's
// FormShow and FormClose handlers through the error box guard.
//
// An exception in FormShow is reported and the window is shown all the same.
//
// Return and Enter press the push button that has the focus, in every window.
// A window whose ending would throw the user's work away says so in
// WouldLoseWork: its close box then asks first, and so do its "Выход"
// handlers through ConfirmEnd.
#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// Colours set through the palette: a style sheet would load Qt's style sheet
// machinery at start-up for a few coloured labels.
void SetTextColor(QWidget* widget, const QColor& text);
void SetBackgroundColor(QWidget* widget, const QColor& background);

class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);

    // Whether ending the program now would throw away what the user did here.
    virtual bool WouldLoseWork() const { return false; }
    // True when the program may end: nothing would be lost, or the user
    // answered "Да" to the question.
    bool ConfirmEnd();

protected:
    void SetColor(const QColor& background);

    virtual void FormShow() {}
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform
