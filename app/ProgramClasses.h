// Every class that Tolvex's form descriptions may name: the library's and
// the components'. The program registers them at start, and the tests that
// load descriptions do the same through this one call.
#pragma once

// Registers them; calling it again changes nothing.
void RegisterProgramClasses();
