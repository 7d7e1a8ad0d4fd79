// Lowers the size a file may grow to for the helper's lifetime, so that
// writing fails as on a full disk: SIGXFSZ is ignored, so going past the
// limit makes write() fail with EFBIG instead of killing the test. Windows
// has no such limit: there the helper is never active, and the tests skip.
#pragma once

#ifdef _WIN32
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long) {}
    bool active() const { return false; }
};
#else

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0)
            return;
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        if (active_)
            ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};
#endif
