#include "Classes.h"

#include "Guard.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
  if (FOwner) FOwner->FOwned.emplace_back(this);
}

TComponent::~TComponent() {
  // Released before deletion, so that the owned component does not find itself in FOwned below.
  while (!FOwned.empty()) {
    TComponent* owned = FOwned.back().release();
    FOwned.pop_back();
    delete owned;
  }
  if (!FOwner) return;
  auto& siblings = FOwner->FOwned;
  auto self = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& sibling) { return sibling.get() == this; });
  if (self == siblings.end()) return;
  self->release();
  siblings.erase(self);
}

void FireEvent(const TNotifyEvent& handler, TObject* sender) {
  if (handler) CallGuarded([&] { handler(sender); });
}
