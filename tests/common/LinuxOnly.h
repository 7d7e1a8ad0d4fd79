// Marks a test of behaviour only Linux has (resource limits, POSIX modes and
// owners, FIFOs, sockets): it skips on Windows, saying why.
#pragma once

#include <QtTest>

#ifdef _WIN32
#define LINUX_ONLY(why) QSKIP("Linux only: " why)
#else
#define LINUX_ONLY(why) ((void)0)
#endif
