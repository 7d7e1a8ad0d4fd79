// A new file in a folder that others can write into, such as the results
// journal's shared folder: it never replaces a file that is there and never
// follows a symbolic link inside the folder, whatever a second process does
// to the folder's names in the meantime.
//
// The folder is opened once and checked; every later step is relative to it.
// The bytes first go into a file that no name in the folder leads to yet: a
// file without a name where the file system offers one, otherwise one under
// a short hidden temporary name, made exclusively. Once written and on disk
// it is linked under the name it is to have, through /proc, which names the
// open file itself; the link fails where the name is taken by anything at all
// (a dangling link included), and the next name is tried. A process killed
// on the way leaves no file under any of those names.
//
// Where the folder's file system cannot link (or /proc is missing), each
// name is created exclusively, without following a link, and written
// through that one descriptor; a name that no longer holds the file once it
// is written has been taken from it, and the next name is tried.
//
// The file is readable and writable by its writer and readable by the
// folder's group, by no one else (0640), whatever the writer's umask: in a
// set-group-ID folder of the teachers' group the teacher reads it and no
// other student does. Temporary names hold a random part from the system's
// generator (SystemRandom.h), so no one can take them in advance.
//
// On Windows (win/NewFileInFolder_win.cpp) the file is made under a hidden
// temporary name, never through a reparse point and held without sharing,
// then renamed through its own handle to the first free name, a rename that
// replaces nothing; the folder may be a share or a mapped drive. There are
// no modes: the record takes the access rights the folder hands down.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace files {

// Writes `bytes` as a new file in `folder` under the first of the names
// `nameFor(1)`, `nameFor(2)`, ... that is free, syncs it and the folder and
// answers that name. Up to a million names are tried: give each a random
// part, and only a file system that calls every name taken ends the tries. Raises EInOutError with the standard text on failure,
// leaving no file behind: "File not found" for a missing folder (or a path
// that is no folder), "File access denied" for one that takes no new files.
std::string WriteNewFileInFolder(const std::string& folder,
                                 const std::function<std::string(int attempt)>& nameFor,
                                 std::string_view bytes);

// The steps a test can come between, as a second process would.
enum class NewFileStep {
    OpenUnnamed,  // a file without a name is about to be opened in the folder
    Write,        // the bytes are about to be written into the new file,
                  // named `name` in the folder (empty while it has no name)
    Link,         // the written file is about to be linked under `name`
    Create,       // where nothing can be linked: `name` is about to be created
};

// Runs before every step with the name it concerns, and answers 0 to go on
// or a system error number, with which the step then fails as if the system
// had answered it. An empty function, the default, goes on at once.
using NewFileHook = std::function<int(NewFileStep step, const std::string& name)>;
void SetNewFileHook(NewFileHook hook);

}  // namespace files
