/*
 * Writes a report to an already open file when a fatal signal arrives, then hands the signal on to
 * whatever handled it before. Start and Stop swap the handlers in and out and share crashFd and
 * previous with the handler. The report is built from write calls and a stack buffer, without
 * allocating strings.
 */
#include "engine/device/CrashLog.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// The type a signal handler may read while ordinary code writes it; -1 means no log is running.
volatile sig_atomic_t crashFd = -1;
struct sigaction previous[kSignalCount];

void Put(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        // write may take only part of the text, so the loop goes on from where it stopped. An
        // interrupted call is retried; any other failure drops the rest.
        const ssize_t n = write(fd, text, left);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Digits without the C library's formatting, which is not safe in a signal handler.
void PutNumber(int fd, unsigned long value, unsigned base) {
    char buffer[32];
    int i = sizeof buffer - 1;
    buffer[i] = '\0';
    // Fills the buffer from its end, lowest digit first: 31 in base 16 stores 'f', then '1', and
    // prints "1f". The do loop makes 0 print as "0".
    do {
        buffer[--i] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0 && i > 0);
    Put(fd, buffer + i);
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV (invalid memory access)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    case SIGFPE:
        return "SIGFPE (arithmetic fault)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGABRT:
        return "SIGABRT (abort)";
    }
    return "unknown signal";
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    const int fd = crashFd;
    if (fd >= 0) {
        CrashLog::WriteReport(fd, signal, info ? info->si_addr : nullptr);
        fsync(fd);
    }
    // The previous disposition ends the process as it would have without us.
    for (int i = 0; i < kSignalCount; ++i) {
        // SA_RESETHAND has already set this signal to its default action, so an earlier handler
        // would be skipped unless it is put back here.
        if (kSignals[i] == signal) {
            sigaction(signal, &previous[i], nullptr);
        }
    }
    // The signal is blocked while its handler runs, so this one stays pending and is delivered to
    // the restored disposition on return.
    raise(signal);
}

} // namespace

void CrashLog::WriteReport(int fd, int signal, const void* address) {
    Put(fd, "Fatal signal ");
    PutNumber(fd, static_cast<unsigned long>(signal), 10);
    Put(fd, ": ");
    Put(fd, SignalName(signal));
    Put(fd, "\nAddress: 0x");
    PutNumber(fd, reinterpret_cast<unsigned long>(address), 16);
    Put(fd, "\nProcess: ");
    PutNumber(fd, static_cast<unsigned long>(getpid()), 10);
    Put(fd, "\nBacktrace:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
}

bool CrashLog::Start(const std::string& path) {
    // Without this, a second Start would save our own handler in previous, and the handler would
    // then hand the signal back to itself.
    Stop();
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // The first backtrace loads the unwinder, which allocates: done here, not in the handler.
    void* frames[4];
    backtrace(frames, 4);
    // Set before the handlers go in, so the first signal they catch already finds the file.
    crashFd = fd;
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i], &action, &previous[i]);
    }
    return true;
}

void CrashLog::Stop() {
    const int fd = crashFd;
    if (fd < 0) {
        return;
    }
    // Handlers go back before the descriptor is closed; otherwise a signal in between could write
    // to a closed or reused descriptor.
    for (int i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i], &previous[i], nullptr);
    }
    crashFd = -1;
    close(fd);
}

bool CrashLog::running() {
    return crashFd >= 0;
}

} // namespace engine
