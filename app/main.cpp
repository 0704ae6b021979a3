// grafici: the window, or what the command line asks for without one.
#include "app/CommandLineFace.h"

int main(int argc, char** argv) { return RunCommandLine(argc, argv); }
