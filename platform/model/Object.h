// The root of the class tree: every object knows its run-time class, whose
// name the assignment error and the form descriptions use.
#pragma once

#include "ClassInfo.h"

#include <functional>
#include <string>
#include <utility>

namespace platform {

class TObject {
public:
    virtual ~TObject() = default;

    static const TClassInfo& StaticClass();
    virtual const TClassInfo& Class() const;
    const std::string& ClassName() const { return Class().Name(); }
    bool InheritsFrom(const TClassInfo& info) const { return Class().InheritsFrom(info); }

protected:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
};

// The plain event: who it comes from, nothing more.
using TNotifyEvent = std::function<void(TObject* sender)>;

// An object's method as an event handler, bound in one line:
//     Application().OnHint = MethodOf(this, &TForm1::DisplayHint);
template <typename T, typename C, typename... Args>
auto MethodOf(T* object, void (C::*method)(Args...))
{
    return [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
}

}  // namespace platform
