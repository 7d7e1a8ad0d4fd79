// Lowers the address space the process may use to what it uses now plus
// `extraBytes`, for the helper's lifetime, so that an allocation past it fails
// as when memory runs out. AddressSanitizer ends the process there instead of
// throwing, so tests using it are skipped in sanitizer builds. Windows has no
// such limit: there the helper is never active, and the tests skip.
#pragma once

#ifdef _WIN32
#include <cstddef>

class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t) {}
    bool active() const { return false; }
};
#else

#include <cstddef>
#include <fstream>
#include <string>
#include <sys/resource.h>

class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t extraBytes)
    {
        if (::getrlimit(RLIMIT_AS, &saved_) != 0)
            return;
        rlimit lowered = saved_;
        lowered.rlim_cur = rlim_t(VirtualMemorySize() + extraBytes);
        active_ = ::setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~AddressSpaceLimit()
    {
        if (active_)
            ::setrlimit(RLIMIT_AS, &saved_);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
    bool active() const { return active_; }

private:
    // The process's address space now, in bytes.
    static std::size_t VirtualMemorySize()
    {
        std::ifstream status("/proc/self/status");
        std::string field;
        std::size_t kilobytes = 0;
        while (status >> field) {
            if (field == "VmSize:" && status >> kilobytes)
                return kilobytes * 1024;
            std::getline(status, field);
        }
        return 0;
    }

    rlimit saved_{};
    bool active_ = false;
};
#endif
