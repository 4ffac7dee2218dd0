// Qt paints one widget at a time: while a paint handler of the program runs for one widget,
// another widget can only be scheduled for painting, not painted at once.
#pragma once

class TPaintScope {
public:
  TPaintScope() { ++Depth; }
  ~TPaintScope() { --Depth; }
  TPaintScope(const TPaintScope&) = delete; // marks one stretch of the call stack
  TPaintScope& operator=(const TPaintScope&) = delete;

  static bool Active() { return Depth > 0; }

private:
  static inline int Depth = 0;
};
