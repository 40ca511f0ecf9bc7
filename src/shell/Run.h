#pragma once

namespace lanewise {

// Starts the program and runs its event loop; returns the exit code.
int runProgram(int argc, char** argv);

}  // namespace lanewise
