// Base of every window: its show and close events run the window's
// FormShow and FormClose handlers through the error box guard.
//
// An exception in FormShow is reported and the window is shown all the same.
#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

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
