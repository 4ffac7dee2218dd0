// Components and their events. A component belongs to its owner, which destroys it; an event is a
// handler bound to a component and called through the application, which shows any exception that
// escapes it in the error box instead of letting it reach the window system.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject {
public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// Binds a method of a form as an event handler, the way a form resource binds one by name.
template <class TTarget> TNotifyEvent Bind(TTarget* target, void (TTarget::*method)(TObject*)) {
  return [target, method](TObject* sender) { (target->*method)(sender); };
}

class TComponent : public TObject {
public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete; // owned by identity: its owner destroys it
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  std::string Name;

private:
  TComponent* FOwner;
  std::vector<std::unique_ptr<TComponent>> FOwned;
};

// Calls an event handler the one way every handler is called: an escaping exception is shown in
// the application's error box and the program goes on. An empty handler is not called.
void FireEvent(const TNotifyEvent& handler, TObject* sender);
