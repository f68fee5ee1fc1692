#pragma once

// What `--version` prints; written by the build.
struct Version {
    static const char* Number();
    // The git commit the build came from; empty when it was not built from a git checkout.
    static const char* Commit();
};
