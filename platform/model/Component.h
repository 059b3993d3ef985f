// Components: objects with an owner that frees them, a name, a state
// (loading, designing, destroying, ...), removal notifications to the
// components that asked for them, and the after-loading notification.
#pragma once

#include "Persistent.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum TComponentStateFlag : unsigned {
    csLoading = 0x01,
    csReading = 0x02,
    csWriting = 0x04,
    csDestroying = 0x08,
    csDesigning = 0x10,
};
using TComponentState = unsigned;

enum class TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
    PLATFORM_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_[static_cast<std::size_t>(index)]; }
    // Owned components, by name without regard to ASCII case; nullptr when none.
    TComponent* FindComponent(std::string_view name) const;

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    // A number of the program's own, free for any use (a pointer fits).
    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t tag) { tag_ = tag; }

    TComponentState ComponentState() const { return state_; }
    bool InState(TComponentStateFlag flag) const { return (state_ & flag) != 0; }
    bool IsDesigning() const { return InState(csDesigning); }
    // Puts this component and everything it owns into design mode, or out of it.
    void SetDesigning(bool designing);
    // Used by the form loader: loading and reading while it reads a
    // description, reading over once the stream has ended.
    void SetLoadingState(bool loading);
    void EndReading() { state_ &= ~static_cast<unsigned>(csReading); }
    // Used by the form writer while it writes this component.
    void SetWritingState(bool writing);

    // Asks for a removal notification when component goes away, and tells it
    // in turn when this one goes away first.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Freeing a component, by its owner or with delete, runs
    // BeforeDestruction while the whole object still exists, then destroys
    // it. (A component that is not freed with delete, one on the stack, is
    // destroyed without it.)
    void operator delete(TComponent* component, std::destroying_delete_t);
    // The allocation that goes with it, and what frees the memory of a
    // component whose construction failed.
    void* operator new(std::size_t size);
    void operator delete(void* memory);

    // Override these functions as required.
    // Runs first when the component is freed, with every class's part of it
    // still there; windowed controls destroy their windows here.
    virtual void BeforeDestruction();
    // The after-loading notification: every property of the description has
    // been set and every reference resolved. The base clears the loading state.
    virtual void Loaded();
    // component was inserted into or removed from this component's owner, or
    // is going away after FreeNotification.
    virtual void Notification(TComponent* component, TOperation operation);
    // A description nests this component inside parent; controls take it as
    // their parent window, menu items as their parent menu.
    virtual void SetParentComponent(TComponent* parent);
    // The other way round: the components a description nests inside this
    // one, in their order, as far as root owns them. The base has none; the
    // form writer nests the rest of root's components inside root.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const;

protected:
    // Not intended to be overridden.
    // Frees the owned components, the last created first. Destructors of
    // classes whose parts the owned components use call it early.
    void DestroyComponents();
    // Marks the component as going away and tells its owner, the owner's
    // other components and those that asked; runs once.
    void AnnounceRemoval();

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);

    TComponent* owner_;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::string name_;
    std::intptr_t tag_ = 0;
    TComponentState state_ = 0;
    bool announced_ = false;
};

}  // namespace platform
