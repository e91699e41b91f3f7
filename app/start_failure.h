#pragma once
// A start that cannot go on (a malformed config table, say): the reason goes
// to the terminal and, in a window run, into an error box that the player
// closes before the program ends.
#include <ostream>
#include <string>

// Reports reason and answers the program's exit code for it (1).
int ReportStartFailure(const std::string& reason, std::ostream& terminal);
