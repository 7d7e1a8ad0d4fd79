// Helpers several of the platform layer's test programs share: the text of
// a conversion error, a probe of key presses, a look inside the next modal
// window, the translations taken out again, and the fixture of the programs
// whose tests open windows.
#pragma once

#include "Conversions.h"
#include "ErrorBox.h"
#include "FileDialogs.h"

#include <QtTest>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace platformtest {

// The text of the EConvertError `body` raises, or "<no exception>".
template <class Body>
QByteArray convertErrorOf(Body&& body)
{
    try {
        body();
    } catch (const platform::EConvertError& error) {
        return QByteArray(error.what());
    } catch (const std::exception& error) {
        return QByteArray("<other exception> ") + error.what();
    }
    return QByteArray("<no exception>");
}

// Records the key presses a widget receives, and lets a test look around
// while one is being handled.
class KeyPressProbe : public QObject {
public:
    QList<int> pressed;
    std::function<void(const QKeyEvent&)> onPress;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            pressed << key.key();
            if (onPress)
                onPress(key);
        }
        return false;
    }
};

// Calls `inspect` with the first modal window that opens, from inside its
// event loop; the inspector must close it. Gives up after five seconds.
inline void inspectModalLater(std::function<void(QWidget*)> inspect)
{
    auto* timer = new QTimer(qApp);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, started, inspect] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->deleteLater();
            timer->stop();
            inspect(modal);
        } else if (started->elapsed() > 5000) {
            timer->deleteLater();
            timer->stop();
        }
    });
    timer->start();
}

// Takes out every translation a test installed.
inline void RemoveTranslators()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QApplication::removeTranslator(translator);
        delete translator;
    }
}

// The base of a test program whose tests open windows: its initTestCase(),
// init() and cleanup() are the program's. No test may ever open a real,
// modal error box by accident: the error box's texts go to errorBoxTexts_,
// and a file dialog no test expects is refused with a warning. A modal
// window nobody answers is closed, so the test fails instead of hanging.
// The locale a test set is put back.
class WindowTestCase : public QObject {
    Q_OBJECT

protected:
    QStringList errorBoxTexts_;

private:
    QLocale originalLocale_;
    QTimer modalWatchdog_;
    QElapsedTimer modalOpenFor_;
    QString unexpectedModal_;

private slots:
    void initTestCase()
    {
        originalLocale_ = QLocale();
        modalWatchdog_.setInterval(100);
        connect(&modalWatchdog_, &QTimer::timeout, this, &WindowTestCase::CloseModalLeftOpen);
        modalWatchdog_.start();
    }

    void init()
    {
        errorBoxTexts_.clear();
        platform::SetErrorBoxHook([this](const QString& text) { errorBoxTexts_ << text; });
        platform::SetFileDialogHook([](const platform::FileDialogRequest&) -> std::optional<QString> {
            qWarning("unexpected file dialog");
            return std::nullopt;
        });
    }

    void cleanup()
    {
        QLocale::setDefault(originalLocale_);
        QApplication::closeAllWindows();
        const QString modal = std::exchange(unexpectedModal_, QString());
        QVERIFY2(modal.isEmpty(), qPrintable(modal));
    }

private:
    void CloseModalLeftOpen()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            modalOpenFor_.invalidate();
            return;
        }
        if (!modalOpenFor_.isValid())
            modalOpenFor_.start();
        else if (modalOpenFor_.elapsed() > 2000) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            unexpectedModal_ = QStringLiteral("%1 left open: %2")
                                   .arg(QString::fromLatin1(modal->metaObject()->className()),
                                        box ? box->text() : modal->windowTitle());
            modal->close();
            modalOpenFor_.invalidate();
        }
    }
};

}  // namespace platformtest
