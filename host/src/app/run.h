// The program: reads the command line, builds the services and the router, then opens the window or serves.
#pragma once

namespace inkwarden {

// Returns the process exit status: 0 on a normal end, 2 for bad arguments, 1 when start-up fails.
int run(int argc, char** argv);

}  // namespace inkwarden
