// Builds a component tree from a binary form stream: creates the nested
// components (owned by the root), sets their properties in stream order while
// they are loading, binds events to the root's handlers by name, resolves
// component references when the stream ends, then sends every component the
// after-loading notification.
#pragma once

#include "Component.h"
#include "rtl/Stream.h"

namespace platform {

// Reads a bare binary form stream ("TPF0" ...) into root, whose class must be
// the class the stream names for its root object. An unknown class, property,
// identifier, handler or component fails with EReadError naming it.
void LoadForm(TComponent& root, rtl::TStream& binaryForm);

}  // namespace platform
