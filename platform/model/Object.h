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

// An object's method bound to the object: what MethodOf makes. It keeps
// both, so that a form writer can tell which handler an event calls.
template <typename T, typename C, typename... Args>
struct TBoundMethod {
    T* object;
    void (C::*method)(Args...);

    void operator()(Args... args) const { (object->*method)(std::forward<Args>(args)...); }
};

// An object's method as an event handler, bound in one line:
//     Application().OnHint = MethodOf(this, &TForm1::DisplayHint);
template <typename T, typename C, typename... Args>
TBoundMethod<T, C, Args...> MethodOf(T* object, void (C::*method)(Args...))
{
    return {object, method};
}

}  // namespace platform
