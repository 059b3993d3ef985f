// The classes of the library that a form description may name.
#pragma once

namespace platform {

// Registers them; calling it again changes nothing.
void RegisterStandardClasses();

}  // namespace platform
