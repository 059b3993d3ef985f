/*
 * Provides the class information of the shared base, without published properties.
 */
#include "GraphicsObject.h"

#include "Publisher.h"

namespace platform {

const TClassInfo& TGraphicsObject::StaticClass() { return DefineClass<TGraphicsObject>(); }

}  // namespace platform
