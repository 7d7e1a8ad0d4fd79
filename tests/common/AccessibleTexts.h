// What a screen reader can learn of a window: every name, value and
// description in its accessibility tree. Tests of the player, the editor and
// the platform's controls check their captions there.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>

// Every name, value and description in the accessibility tree below `node`,
// the node itself included.
inline void CollectAccessibleTexts(QAccessibleInterface* node, QStringList& texts, int depth = 0)
{
    if (!node || depth > 64)
        return;
    for (const auto kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
        const QString text = node->text(kind);
        if (!text.isEmpty())
            texts << text;
    }
    for (int i = 0; i < node->childCount(); ++i)
        CollectAccessibleTexts(node->child(i), texts, depth + 1);
}

inline QStringList AccessibleTexts(QObject* object)
{
    QStringList texts;
    CollectAccessibleTexts(QAccessible::queryAccessibleInterface(object), texts);
    return texts;
}
