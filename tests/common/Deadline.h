// Fails the whole test program when a Deadline is not gone within its bound:
// a call that blocks or never ends would otherwise hang the test for ever.
// The watch runs on a thread of its own, so it fires while the test's thread
// is stuck inside the call.
#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class Deadline {
public:
    // `what` ends the message: "still <what> after N s".
    Deadline(std::chrono::seconds bound, std::string what)
        : what_(std::move(what)),
          thread_([this, bound] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, bound, [this] { return done_; }))
                  qFatal("still %s after %lld s", what_.c_str(), static_cast<long long>(bound.count()));
          })
    {
    }
    ~Deadline()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    const std::string what_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};
