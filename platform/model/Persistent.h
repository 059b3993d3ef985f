// Objects whose settings can be copied from another object of their class.
#pragma once

#include "Object.h"

namespace platform {

class TPersistent : public TObject {
    PLATFORM_CLASS(TPersistent, TObject)
public:
    // Takes every setting of source. A source that no class in this object's
    // line knows how to copy from (or no source) fails with the assignment
    // error, which names the source class, then this class.
    void CopyFrom(const TPersistent* source);
    void CopyFrom(const TPersistent& source) { CopyFrom(&source); }

protected:
    // Override these functions as required.
    // Copies source when its class is one this class knows, and says whether
    // it did; a class that does not know the source returns its base's answer.
    virtual bool CopyStep(const TPersistent& source);
};

}  // namespace platform
