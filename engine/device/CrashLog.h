#pragma once

#include <string>

namespace engine {

// The native crash log: while it runs, a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes the
// signal, the address and a backtrace into its file, then lets the signal end the process as before. The
// handler uses only async-signal-safe calls on a file opened at Start.
class CrashLog {
public:
    // Creates (replaces) the file and installs the handlers; false when the file cannot be made (errno tells why). A
    // running log is stopped first.
    static bool Start(const std::string& path);
    // Puts the previous handlers back and closes the file; harmless when nothing runs.
    static void Stop();
    static bool running();

    // What the handler writes for a signal, into a file descriptor; exposed so tests need not crash.
    static void WriteReport(int fd, int signal, const void* address);
};

} // namespace engine
