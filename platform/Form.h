// Base of every window: its show and close events run the window's
// FormShow and FormClose handlers through the error box guard.
//
// An exception in FormShow is reported and the window is shown all the same.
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

protected:
    void SetColor(const QColor& background);

    virtual void FormShow() {}
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace platform
