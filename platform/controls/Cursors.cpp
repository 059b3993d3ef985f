/*
 * Serves cursor handles and cursor names from one table, so a row added there is found by number
 * and by name alike. A handle is looked up by scanning the rows on each call, while the name list
 * is built once from the same rows.
 */
#include "Cursors.h"

#include <array>
#include <iterator>

namespace platform {

namespace {

struct TShape {
    TCursor cursor;
    const char* name;
    const wchar_t* systemCursor;
};

const TShape shapes[] = {
    {crDefault, "crDefault", IDC_ARROW},     {crNone, "crNone", nullptr},
    {crArrow, "crArrow", IDC_ARROW},         {crCross, "crCross", IDC_CROSS},
    {crIBeam, "crIBeam", IDC_IBEAM},         {crSizeNESW, "crSizeNESW", IDC_SIZENESW},
    {crSizeNS, "crSizeNS", IDC_SIZENS},      {crSizeNWSE, "crSizeNWSE", IDC_SIZENWSE},
    {crSizeWE, "crSizeWE", IDC_SIZEWE},      {crUpArrow, "crUpArrow", IDC_UPARROW},
    {crHourGlass, "crHourGlass", IDC_WAIT},  {crNo, "crNo", IDC_NO},
    {crAppStart, "crAppStart", IDC_APPSTARTING}, {crHelp, "crHelp", IDC_HELP},
    {crHandPoint, "crHandPoint", IDC_HAND},  {crSizeAll, "crSizeAll", IDC_SIZEALL},
};

}  // namespace

HCURSOR CursorHandle(TCursor cursor)
{
    // crNone has a row with a null shape and so returns nullptr here; a number without a row, such
    // as -5, leaves the loop and gets the arrow.
    for (const TShape& shape : shapes)
        if (shape.cursor == cursor)
            return shape.systemCursor != nullptr ? LoadCursorW(nullptr, shape.systemCursor) : nullptr;
    return LoadCursorW(nullptr, IDC_ARROW);
}

TIdentTable CursorIdents()
{
    // Made on the first call and kept for later ones; the array takes its length from the table,
    // so new rows need no change here.
    static const auto idents = [] {
        std::array<TIdent, std::size(shapes)> made{};
        for (std::size_t i = 0; i < std::size(shapes); ++i)
            made[i] = {shapes[i].name, shapes[i].cursor};
        return made;
    }();
    return idents;
}

}  // namespace platform
