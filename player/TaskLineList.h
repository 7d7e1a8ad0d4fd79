// The unscrambled body lines of the loaded task, indexed from 0: entry 0 the
// kind marker, entry 1 the password line, then the question blocks.
//
// Behind the last stored line there is always one empty entry, and any index
// beyond the end reads as empty: the run windows find the end of the task at
// the first empty entry where a question would begin. Entries are kept whole,
// whatever their length and whatever they hold (line breaks, NUL).
#pragma once

#include <QString>
#include <vector>

class TaskLineList {
public:
    void Put(int index, const QString& text);
    void AddEmpty();
    QString Get(int index) const;
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<QString> entries_{QString()};
};
