/*
 * Hands the arguments to runCli and returns its result as the exit code.
 */
#include "game/Cli.h"

int main(int argc, char** argv) {
    return pimpo::runCli(argc, argv);
}
