/*
 * Passes the command line to run() and returns its result as the exit status.
 */
#include "app/run.h"

int main(int argc, char** argv) { return inkwarden::run(argc, argv); }
