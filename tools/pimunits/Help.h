#ifndef PIMUNITS_HELP_H
#define PIMUNITS_HELP_H

#include <cstdio>

#include "Options.h"

namespace pimunits {

// The help of a command, or of the tool for Command::kNone and kHelp.
void printHelp(Command topic, std::FILE* out);

}  // namespace pimunits

#endif
