// Writes a component tree as a binary form stream, the counterpart of the
// form loader: the root and, nested inside it, the components it owns (a
// control inside its parent, a menu item inside its menu, the others inside
// the root); for each its class, its name and the published properties that
// a description needs to rebuild it.
#pragma once

#include "Component.h"
#include "rtl/Stream.h"

namespace platform {

// Writes root as a bare binary form stream ("TPF0" ...) that LoadForm reads
// back. Each component is in the writing state while it is written. Stored
// are the properties that differ from their defaults (the clauses of
// Publisher.h), in published order: sub-objects by dotted path
// ("Font.Name"), events by the name of root's handler, references by the
// component's name. A handler that is not a published method of root, or a
// reference to a component that is neither root nor a named component of
// root's, fails with EWriteError naming the property; then nothing has been
// written to binaryForm.
void WriteForm(TComponent& root, rtl::TStream& binaryForm);

}  // namespace platform
