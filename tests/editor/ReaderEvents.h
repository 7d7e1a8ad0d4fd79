// What the line editor's row view tells a screen reader, as its tests read
// it, from the row view's own window or from ReaderChange alone.
#pragma once

#include "AccessibleEvents.h"
#include "editor/ReaderWindow.h"

#include <QStringList>
#include <QTest>

#include <utility>

// What the row view tells a screen reader, one entry an event: "caret 12",
// "inserted 5 «Ж»", "removed 5 «Ж»", "selected 3-7", "updated 0"; the texts
// of the last "updated" kept whole.
class ReaderEvents {
public:
    explicit ReaderEvents(QObject* view) : sender(view)
    {
        platform::SetAccessibleEventHook([this](QAccessibleEvent& event) {
            switch (event.type()) {
            case QAccessible::TextCaretMoved:
                told << QStringLiteral("caret %1").arg(static_cast<QAccessibleTextCursorEvent&>(event).cursorPosition());
                break;
            case QAccessible::TextInserted: {
                const auto& inserted = static_cast<QAccessibleTextInsertEvent&>(event);
                told << QStringLiteral("inserted %1 «%2»").arg(inserted.changePosition()).arg(inserted.textInserted());
                break;
            }
            case QAccessible::TextRemoved: {
                const auto& removed = static_cast<QAccessibleTextRemoveEvent&>(event);
                told << QStringLiteral("removed %1 «%2»").arg(removed.changePosition()).arg(removed.textRemoved());
                break;
            }
            case QAccessible::TextUpdated: {
                const auto& updated = static_cast<QAccessibleTextUpdateEvent&>(event);
                told << QStringLiteral("updated %1").arg(updated.changePosition());
                oldText = updated.textRemoved();
                newText = updated.textInserted();
                break;
            }
            case QAccessible::TextSelectionChanged: {
                const auto& selected = static_cast<QAccessibleTextSelectionEvent&>(event);
                told << QStringLiteral("selected %1-%2").arg(selected.selectionStart()).arg(selected.selectionEnd());
                break;
            }
            default:
                told << QStringLiteral("event %1").arg(int(event.type()));
            }
            QCOMPARE(event.object(), sender);
        });
    }
    ~ReaderEvents() { platform::SetAccessibleEventHook({}); }
    ReaderEvents(const ReaderEvents&) = delete;
    ReaderEvents& operator=(const ReaderEvents&) = delete;

    // What was told since the last call, one event after the other.
    QString Take() { return std::exchange(told, {}).join(QStringLiteral(" | ")); }

    QObject* sender;  // the view every event must come from
    QStringList told;
    QString oldText;
    QString newText;
};
