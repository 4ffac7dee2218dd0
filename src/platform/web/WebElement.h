// An element of the page behind a component, and the events the page queues for it. Every
// element is listed by its number, so that a queued event finds the element it belongs to; each
// kind of element turns its events into its component's.
#pragma once

#include "Graphics.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The page learns the kinds' numbers from WebEventKinds.
enum class TWebEventKind {
  None,
  Click,
  Change,
  Key, // pressed; its code as Detail, its text as Text, its window (or 0 for the form's) as Element
  KeyUp, // released, the same
  Step,
  Timer,
  DialogClosed,
  Resize,
  Hide,
  Choice,
  Uncovered, // a menu that covered the form has closed
  Pointer,   // position as Detail, phase, pointer type, button and number as Text (WebPointer.h)
  Viewport,  // the page's view has changed its size, as on turning a phone
  Moved,     // a picture window has been moved or resized by hand
  Drop,      // a file was dropped on the page (WebFiles.h)
  FieldKey   // a key that fields take (nerim_page_field_keys) pressed in one; its code as Detail
};

// The names page.js knows the kinds by, in the order of their numbers from 1.
constexpr const char* WebEventKinds =
    "Click,Change,Key,KeyUp,Step,Timer,DialogClosed,Resize,Hide,Choice,Uncovered,Pointer,Viewport,"
    "Moved,Drop,FieldKey";

struct TWebEvent {
  TWebEventKind Kind = TWebEventKind::None;
  int Element = 0;
  int Detail = 0;
  int Text = 0;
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

// Puts width x height pixels on the canvas element, one to deviceScale device pixels (0: to a
// whole number of them). The canvas takes bytes R, G, B, A, made in bytes, which is kept by the
// caller so that a picture of the same size allocates nothing.
void PutOnCanvas(int canvas, const TPixel* pixels, int width, int height, double deviceScale,
                 std::vector<std::uint8_t>& bytes);

// Takes a text the page handed over.
std::string TakePageText(char* text);
