/*
 * Links page elements to their C++ objects through one table keyed by number. Construction enters
 * an object and destruction removes it, so an event still queued for a destroyed element finds
 * nothing. Bounds are stored here as well as sent to the page, while text is read back from the
 * page.
 */
#include "WebElement.h"

#include "Page.h"

#include <cstdlib>
#include <unordered_map>

namespace {
// Built at first use, so it does not depend on the order in which files initialise their globals.
std::unordered_map<int, TWebElement*>& Elements() {
  static std::unordered_map<int, TWebElement*> elements;
  return elements;
}
} // namespace

TWebElement::TWebElement(const char* kind) : TWebElement(nerim_element_create(kind)) {}

TWebElement::TWebElement(int id) : FId(id) { Elements()[FId] = this; }

TWebElement::~TWebElement() {
  Elements().erase(FId);
  nerim_element_destroy(FId);
}

void TWebElement::SetBounds(const TRect& bounds) {
  FBounds = bounds;
  nerim_element_set_bounds(FId, bounds.Left, bounds.Top, bounds.Right - bounds.Left,
                           bounds.Bottom - bounds.Top);
}

void TWebElement::SetText(const std::string& text) { nerim_element_set_text(FId, text.c_str()); }

std::string TWebElement::Text() const { return TakePageText(nerim_element_text(FId)); }

TWebElement* TWebElement::Find(int id) {
  const auto found = Elements().find(id);
  return found == Elements().end() ? nullptr : found->second;
}

// Frees the page's buffer after copying it, so the pointer must not be used again; null gives an
// empty string.
std::string TakePageText(char* text) {
  std::string taken = text ? text : "";
  std::free(text);
  return taken;
}

void PutOnCanvas(int canvas, const TPixel* pixels, int width, int height, double deviceScale,
                 std::vector<std::uint8_t>& bytes) {
  const std::size_t count = std::size_t(width) * std::size_t(height);
  bytes.resize(count * 4);
  for (std::size_t k = 0; k < count; ++k) {
    const TPixel pixel = pixels[k];
    // A pixel 0x112233 becomes the bytes 11 22 33 FF, fully opaque.
    bytes[4 * k] = std::uint8_t(pixel >> 16);
    bytes[4 * k + 1] = std::uint8_t(pixel >> 8);
    bytes[4 * k + 2] = std::uint8_t(pixel);
    bytes[4 * k + 3] = 0xFF;
  }
  nerim_canvas_put(canvas, bytes.data(), width, height, deviceScale);
}
