#include "WebElement.h"

#include "Page.h"

#include <cstdlib>
#include <cstring>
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

// A pixel at a time as one word: WebAssembly stores little-endian, so R, G, B, A are the word
// 0xAABBGGRR, which is the pixel with red and blue swapped. Byte by byte, the loop took four
// times as long.
void PutOnCanvas(int canvas, const TPixel* pixels, int width, int height, double deviceScale,
                 std::vector<std::uint8_t>& bytes) {
  const std::size_t count = std::size_t(width) * std::size_t(height);
  bytes.resize(count * 4);
  std::uint8_t* out = bytes.data();
  for (std::size_t k = 0; k < count; ++k, out += 4) {
    const TPixel pixel = pixels[k];
    const std::uint32_t rgba =
        0xFF000000u | (pixel & 0x00FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
    std::memcpy(out, &rgba, sizeof rgba);
  }
  nerim_canvas_put(canvas, bytes.data(), width, height, deviceScale);
}
