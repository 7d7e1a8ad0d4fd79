// How a window that reads something long shares the event loop with the
// user: the line editor loading a task file, the results window reading a
// journal folder.
#pragma once

#include <QtGlobal>

#include <cstddef>

namespace editor {

// Each step reads while it has run less than `stepMilliseconds`, at least
// one part of `partBytes` (the line editor) or one name of the folder (the
// results window); a reading still going after `progressAfterMilliseconds`
// shows its progress and "Отмена". A part is small enough to take a
// fraction of a millisecond, so a step ends on time whatever the file is
// like, and a screen reader's call, which waits for the step under way, is
// answered well within the tenth of a second in which a window must answer.
struct LoadPacing {
    qint64 stepMilliseconds = 20;
    qint64 progressAfterMilliseconds = 300;
    std::size_t partBytes = 64 * 1024;
};

}  // namespace editor
