#pragma once

namespace lanewise {

// What the process sets up for itself before anything else, as the program's start does:
// writes past a file-size limit fail and are reported rather than ending the process.
void prepareProcess();

// Starts the program and runs its event loop; returns the exit code.
int runProgram(int argc, char** argv);

}  // namespace lanewise
