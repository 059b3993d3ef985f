// A window's place and size kept in the settings between runs, as
// "Left", "Top", "Width" and "Height" of a section of its own.
#pragma once

#include "CustomForm.h"
#include "Settings.h"

#include <string>

// The place read, when the settings hold one that lies on a screen of this
// machine and is at least the least size: the form takes it (and is no
// longer placed by the system). Otherwise the form is left as it is.
void ReadWindowPlace(const TSettings& settings, const std::wstring& section, platform::TCustomForm& form,
                     int leastWidth, int leastHeight);
// The place of the form's window when not minimised or maximised; for a
// form whose window was never made, the place it was given, if any.
void WriteWindowPlace(TSettings& settings, const std::wstring& section, const platform::TCustomForm& form);
