#pragma once

// SIGINT and SIGTERM as a polite request to stop: the loop ends after the frame in progress and
// the run closes as on any other end (report, progress, save). Headless runs have no event
// pump to turn them into a quit event, so they watch this flag instead.
class StopSignals {
public:
    static void Install();
    static void Uninstall();
    static bool requested();
};
