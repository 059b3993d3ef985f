// Mouse cursors: the system's shapes by number, named in descriptions as
// "crHandPoint" and the like. A control whose cursor is crDefault leaves the
// shape to its window class.
#pragma once

#include "ClassInfo.h"

#include <windows.h>

namespace platform {

using TCursor = int;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// The system's cursor of a shape: nullptr for crNone (the cursor hidden),
// the arrow for crDefault and for numbers that name no shape.
HCURSOR CursorHandle(TCursor cursor);

// The names of the shapes, as descriptions write them.
TIdentTable CursorIdents();

}  // namespace platform
