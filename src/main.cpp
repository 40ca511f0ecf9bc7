/*
 * Program entry point: hands the arguments to runProgram and returns its result.
 */
#include "shell/Run.h"

int main(int argc, char** argv) {
    return lanewise::runProgram(argc, argv);
}
