/*
 * Passes the command line to RunZorvan and returns its result as the exit code.
 */
#include "app/App.hpp"

int main(int argc, char** argv) { return RunZorvan(argc, argv); }
