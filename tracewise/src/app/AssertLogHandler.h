#pragma once
// The program's handling of a failed assertion: the error logger records
// "Assert failure in " and the place, shows it and ends the program (status 1);
// in a debug mode the user may go on, and the caller continues after the check.

namespace Assert {

// Installs that handler in place of the default; start-up calls it once.
void installAssertHandler();

}  // namespace Assert
