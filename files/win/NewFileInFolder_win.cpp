// WriteNewFileInFolder on Windows. The bytes go into a file made with
// CREATE_NEW under a short hidden temporary name, never through a link
// (FILE_FLAG_OPEN_REPARSE_POINT) and never over anything; it is held without
// sharing, so that no other process can rename, delete or read it half
// written. Once written and flushed to disk it is renamed, through its own
// handle, to the first free name; a rename never replaces a name that is
// taken, whatever holds it. The folder may be on a share ("\\server\share")
// or a mapped drive.
#include "NewFileInFolder.h"

#include "InOutError.h"
#include "WinFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace files {

namespace {

// Names tried before giving up, as on every system: each name carries a
// random part, so only a file system that calls every name taken ends the
// tries.
constexpr int MaxAttempts = 1000000;
// Temporary names tried, each with a fresh random part.
constexpr int TemporaryAttempts = 1000;

NewFileHook& Hook()
{
    static NewFileHook hook;
    return hook;
}

// The hook's error for the step, 0 to go on.
int Go(NewFileStep step, const std::string& name = {})
{
    return Hook() ? Hook()(step, name) : 0;
}

bool Taken(DWORD error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

class NewFile {
public:
    ~NewFile() { Drop(); }

    std::string Write(const std::string& folder,
                      const std::function<std::string(int attempt)>& nameFor, std::string_view bytes)
    {
        folder_ = OpenFolder(folder);
        OpenTemporary();
        if (const int error = Go(NewFileStep::Write))
            Fail(error);
        if (!win::WriteAll(handle_.Get(), bytes.data(), bytes.size())
            || !::FlushFileBuffers(handle_.Get()))
            FailLast();
        const std::string name = Rename(nameFor);
        handle_.Close();
        return name;
    }

private:
    // Followed as far as the folder itself: its path is the classroom's
    // setting.
    static std::wstring OpenFolder(const std::string& folder)
    {
        const std::wstring path = win::SystemPath(folder);
        if (win::IsDevicePath(path))
            RaiseInOutError(ENOENT);
        const win::Handle handle = win::OpenExisting(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
        if (!handle.Valid())
            win::RaiseLastError();
        win::Kind kind {};
        if (!win::KindOf(handle.Get(), kind))
            win::RaiseLastError();
        if (kind != win::Kind::Folder)
            RaiseInOutError(ENOTDIR);
        return path;
    }

    void OpenTemporary()
    {
        if (const int error = Go(NewFileStep::OpenUnnamed))
            Fail(error);
        for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
            const std::wstring name = folder_ + L"\\.rec" + win::RandomSymbols(12);
            handle_ = win::Handle(::CreateFileW(
                name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
            if (handle_.Valid())
                return;
            const DWORD error = ::GetLastError();
            if (!Taken(error))
                win::RaiseError(error);
        }
        win::RaiseError(ERROR_FILE_EXISTS);
    }

    // Renames the written file to the first free name, then shows it.
    std::string Rename(const std::function<std::string(int attempt)>& nameFor)
    {
        for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
            const std::string name = nameFor(attempt);
            // The hook's error stands for the system's answer: a name it
            // calls taken is passed over as one that is.
            const int hooked = Go(NewFileStep::Link, name);
            if (hooked == 0 && RenameTo(folder_ + L"\\" + win::Wide(name))) {
                Show();
                return name;
            }
            const int error = hooked != 0 ? hooked : win::ErrorNumber(::GetLastError());
            if (error != EEXIST)
                Fail(error);
        }
        Fail(EEXIST);
    }

    bool RenameTo(const std::wstring& path)
    {
        const std::size_t bytes = path.size() * sizeof(wchar_t);
        std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + bytes);
        auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        info->ReplaceIfExists = FALSE;
        info->RootDirectory = nullptr;
        info->FileNameLength = static_cast<DWORD>(bytes);
        std::memcpy(info->FileName, path.data(), bytes);
        return ::SetFileInformationByHandle(handle_.Get(), FileRenameInfo, info,
                                            static_cast<DWORD>(buffer.size()))
            != 0;
    }

    // The record is hidden no longer once it has its name.
    void Show()
    {
        FILE_BASIC_INFO info {};
        if (::GetFileInformationByHandleEx(handle_.Get(), FileBasicInfo, &info, sizeof info)) {
            info.FileAttributes &= ~DWORD(FILE_ATTRIBUTE_HIDDEN);
            if (info.FileAttributes == 0)
                info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
            ::SetFileInformationByHandle(handle_.Get(), FileBasicInfo, &info, sizeof info);
        }
    }

    // Deletes the open file, whatever its name is by now.
    void Drop() noexcept
    {
        if (!handle_.Valid())
            return;
        FILE_DISPOSITION_INFO dispose {TRUE};
        ::SetFileInformationByHandle(handle_.Get(), FileDispositionInfo, &dispose, sizeof dispose);
        handle_.Close();
    }

    [[noreturn]] void FailLast() { Fail(win::ErrorNumber(::GetLastError())); }
    [[noreturn]] void Fail(int errorCode)
    {
        Drop();
        RaiseInOutError(errorCode);
    }

    std::wstring folder_;
    win::Handle handle_;
};

}  // namespace

std::string WriteNewFileInFolder(const std::string& folder,
                                 const std::function<std::string(int attempt)>& nameFor,
                                 std::string_view bytes)
{
    return NewFile().Write(folder, nameFor, bytes);
}

void SetNewFileHook(NewFileHook hook) { Hook() = std::move(hook); }

}  // namespace files
