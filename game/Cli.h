#pragma once

namespace pimpo {

// The `pimpo` command line: play (no subcommand), sim, check, schema. Returns the exit status.
int runCli(int argc, char** argv);

}  // namespace pimpo
