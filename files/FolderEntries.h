// The entries of a folder that others write into, such as the results
// journal's shared folder, read one name at a time, and its files opened
// relative to the folder as it was opened.
//
// The folder is opened once; its names come in the folder's own order,
// unsorted and never all held at once, so a folder of millions of names
// takes no more memory than one of ten. A file of it is opened through the
// open folder, never through a symbolic link and without blocking (a FIFO
// would otherwise hold the program in the open until a writer comes), and
// what was opened is checked on the open file itself, never by its name.
// Its identity comes from the open file too: two hard links of one file are
// told apart from two files, whatever their names.
//
// Names are the file system's bytes (UTF-8 on Windows).
#pragma once

#include "FileOwner.h"
#include "FileRead.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace files {

// Which file an open file is: its volume and its number on that volume
// (st_dev and st_ino; on Windows the volume serial number and file index).
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// A regular file of a folder, open for reading until destroyed.
class FolderFile {
public:
    FolderFile(FolderFile&& other) noexcept;
    FolderFile& operator=(FolderFile&&) = delete;
    ~FolderFile();

    FileIdentity Identity() const { return identity_; }
    // Who owns it, as the open file tells (FileOwner.h).
    FileOwner Owner() const;
    // Its bytes from the start, at most `limit` of them: EFileTooLarge when
    // it holds more, known from its size before anything is read where it
    // can be; EInOutError when it cannot be read.
    std::string Read(std::size_t limit);

private:
    friend class FolderEntries;
    FolderFile(std::intptr_t handle, FileIdentity identity);

    std::intptr_t handle_;
    FileIdentity identity_;
};

class FolderEntries {
public:
    // Opens `folder`. Raises EInOutError with the standard text: "File not
    // found" for a missing one, for a path that is no folder (a FIFO
    // included, which is never waited on) and for a link when `link`
    // refuses it.
    FolderEntries(const std::string& folder, LastLink link);
    FolderEntries(const FolderEntries&) = delete;
    FolderEntries& operator=(const FolderEntries&) = delete;
    ~FolderEntries();

    // The next name of the folder, "." and ".." left out; nothing once every
    // name was given. Raises EInOutError when the folder cannot be read on.
    std::optional<std::string> NextName();

    // The regular file `name` of the folder (a name without a separator).
    // Raises EInOutError: ELOOP (I/O error 40) for a symbolic link, EACCES
    // ("File access denied") for anything that is no regular file (a folder,
    // FIFO, device or socket), which is never opened where the folder's
    // listing already tells; the standard text for the rest.
    FolderFile OpenFile(const std::string& name) const;

private:
    struct Folder;
    std::unique_ptr<Folder> folder_;
};

}  // namespace files
