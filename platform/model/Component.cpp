/*
 * Maintains the ownership tree of components and tells interested components when one arrives or
 * leaves. A constructor given an owner enters the new object in the owner's list; freeing a
 * component runs BeforeDestruction, then the destructors, which free the owned components and
 * announce the removal to the free-notification partners, the owner and the siblings. Leaving the
 * owner's list is part of that announcement, and freeing the owned components relies on it.
 * Free-notification links are kept on both sides, so either partner can go first.
 */
#include "Component.h"

#include "Publisher.h"
#include "rtl/AsciiCase.h"

#include <algorithm>

namespace platform {

const TClassInfo& TComponent::StaticClass()
{
    return DefineClass<TComponent>([](TPublisher<TComponent>& p) {
        // The name stands in the object's header, not among its properties.
        p.Bytes("Name", &TComponent::Name, &TComponent::SetName).Stored(false)
            .Integer("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
    });
}

// The owner's opInsert notifications run here, before any derived constructor body, so a handler
// sees a bare TComponent without a name and not yet marked csDesigning.
TComponent::TComponent(TComponent* owner) : owner_(nullptr)
{
    if (owner != nullptr) {
        owner->Insert(this);
        if (owner->IsDesigning())
            state_ |= csDesigning;
    }
}

// By now the derived parts are gone, and notifications sent to this object reach only the base
// version. AnnounceRemoval does nothing if a derived destructor has already called it.
TComponent::~TComponent()
{
    DestroyComponents();
    AnnounceRemoval();
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    for (TComponent* c : components_)
        if (rtl::SameTextAscii(c->name_, name))
            return c;
    return nullptr;
}

void TComponent::SetDesigning(bool designing)
{
    if (designing)
        state_ |= csDesigning;
    else
        state_ &= ~static_cast<unsigned>(csDesigning);
    for (TComponent* c : components_)
        c->SetDesigning(designing);
}

void TComponent::SetLoadingState(bool loading)
{
    if (loading)
        state_ |= csLoading | csReading;
    else
        state_ &= ~static_cast<unsigned>(csLoading | csReading);
}

void TComponent::SetWritingState(bool writing)
{
    if (writing)
        state_ |= csWriting;
    else
        state_ &= ~static_cast<unsigned>(csWriting);
}

void TComponent::FreeNotification(TComponent* component)
{
    if (component == nullptr || component == this)
        return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
        freeNotifies_.push_back(component);
    if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) ==
        component->freeNotifies_.end())
        component->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (component == nullptr)
        return;
    std::erase(freeNotifies_, component);
    std::erase(component->freeNotifies_, this);
}

void TComponent::operator delete(TComponent* component, std::destroying_delete_t)
{
    component->BeforeDestruction();
    // The block starts at the most derived object, which may lie at another address than its
    // TComponent part. The cast needs the live object, so it comes before the destructor.
    void* memory = dynamic_cast<void*>(component);
    component->~TComponent();
    ::operator delete(memory);
}

// Out of line, like the destroying delete: the compiler then sees the pair
// as one class's allocation and deallocation.
void* TComponent::operator new(std::size_t size) { return ::operator new(size); }

void TComponent::operator delete(void* memory) { ::operator delete(memory); }

void TComponent::BeforeDestruction() {}

void TComponent::Loaded() { state_ &= ~static_cast<unsigned>(csLoading); }

void TComponent::Notification(TComponent* component, TOperation operation)
{
    if (operation == TOperation::opRemove)
        std::erase(freeNotifies_, component);
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::GetChildren(const std::function<void(TComponent*)>&, const TComponent*) const {}

void TComponent::DestroyComponents()
{
    state_ |= csDestroying;
    // Each deleted component takes itself out of components_ through AnnounceRemoval and Remove,
    // which is what ends the loop.
    while (!components_.empty())
        delete components_.back();
}

void TComponent::AnnounceRemoval()
{
    if (announced_)
        return;
    announced_ = true;
    state_ |= csDestroying;
    // Each side of a free notification forgets the other first, so a
    // notification handler may not reach back into a component that is gone.
    const std::vector<TComponent*> notifies = std::move(freeNotifies_);
    freeNotifies_.clear();
    for (TComponent* c : notifies)
        std::erase(c->freeNotifies_, this);
    // A partner that is also a sibling hears opRemove twice, here and from the owner's Remove, so
    // handlers must bear a repeat.
    for (TComponent* c : notifies)
        c->Notification(this, TOperation::opRemove);
    if (owner_ != nullptr)
        owner_->Remove(this);
}

void TComponent::Insert(TComponent* component)
{
    components_.push_back(component);
    component->owner_ = this;
    Notification(component, TOperation::opInsert);
    for (TComponent* c : components_)
        if (c != component)
            c->Notification(component, TOperation::opInsert);
}

void TComponent::Remove(TComponent* component)
{
    std::erase(components_, component);
    component->owner_ = nullptr;
    Notification(component, TOperation::opRemove);
    // A copy, because a handler that adds a component would otherwise upset the iteration. The
    // removed component has left the list and has no owner by now.
    const std::vector<TComponent*> siblings = components_;
    for (TComponent* c : siblings)
        c->Notification(component, TOperation::opRemove);
}

}  // namespace platform
