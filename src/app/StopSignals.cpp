/*
 * Turns SIGINT and SIGTERM into a flag that the run polls through requested().
 */
#include "app/StopSignals.hpp"

#include <csignal>

namespace {
// A type that a signal handler may portably write; volatile makes each poll read it afresh.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

void StopSignals::Install() {
    // Cleared before the handlers go in, so a signal arriving during installation is not lost.
    g_stop = 0;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

void StopSignals::Uninstall() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

bool StopSignals::requested() { return g_stop != 0; }
