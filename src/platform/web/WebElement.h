// An element of the page behind a component, and the events the page queues for it. Every
// element is listed by its number, so that a queued event finds the element it belongs to; each
// kind of element turns its events into its component's.
#pragma once

#include "Graphics.h"

#include <cstddef>
#include <cstdint>
#include <string>

enum class TWebEventKind {
  None,
  Click,
  Change,
  Key,
  Step,
  Timer,
  DialogClosed,
  Resize,
  Hide,
  Choice
};

struct TWebEvent {
  TWebEventKind Kind = TWebEventKind::None;
  int Element = 0;
  int Detail = 0;
};

class TWebElement {
public:
  // Creates the page's element of this kind ("panel", "label", "edit", ...).
  explicit TWebElement(const char* kind);
  // Wraps an element the page has made already.
  explicit TWebElement(int id);
  virtual ~TWebElement();
  TWebElement(const TWebElement&) = delete; // one object per element of the page
  TWebElement& operator=(const TWebElement&) = delete;

  int Id() const { return FId; }
  void SetBounds(const TRect& bounds);
  const TRect& Bounds() const { return FBounds; }
  void SetText(const std::string& text);
  std::string Text() const;

  virtual void Dispatch(const TWebEvent&) {}

  // The element with this number, or nothing when it is gone.
  static TWebElement* Find(int id);

private:
  int FId;
  TRect FBounds;
};

// The canvas takes bytes R, G, B, A; the bitmap holds 0xFFRRGGBB words.
void ToCanvasBytes(const TPixel* pixels, std::size_t count, std::uint8_t* bytes);

// Takes a text the page handed over.
std::string TakePageText(char* text);
