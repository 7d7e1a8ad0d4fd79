#include "TaskLineList.h"

void TaskLineList::Put(int index, const QString& text)
{
    if (index < 0)
        return;
    if (index >= Count())
        entries_.resize(static_cast<std::size_t>(index) + 1);
    entries_[static_cast<std::size_t>(index)] = text;
}

void TaskLineList::AddEmpty() { entries_.emplace_back(); }

QString TaskLineList::Get(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return entries_[static_cast<std::size_t>(index)];
}
