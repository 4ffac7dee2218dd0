/*
 * Asks the X server, over Qt's own connection, for a window's frame and the root window's size,
 * and turns pixels into layout units. FramePixels sends the window manager a request and polls for
 * the answer, blocking its caller meanwhile; LayoutFrame scales that answer or falls back on Qt's
 * geometry. LayoutScreenArea takes Qt's available area to pixels, cuts it at the root window's
 * edges and converts it back.
 */
#include "WindowFrame.h"

#include "QtBridge.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Openbox answers within milliseconds; one that has not answered by then is taken to tell nothing,
// and the window opens half a second late at most.
constexpr auto AnswerTime = std::chrono::milliseconds(500);

// xcb allocates replies with malloc and leaves freeing them to the caller.
template <class TReply> using TReplyOf = std::unique_ptr<TReply, decltype(&std::free)>;

xcb_connection_t* XConnection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // The 0 lets the server create a name it does not know yet, so only a failed request gives
  // XCB_ATOM_NONE.
  const TReplyOf<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property's 32-bit values; none when it is not set.
std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_atom_t property, xcb_atom_t type) {
  const TReplyOf<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
      &std::free);
  // An unset property comes back with format 0, and one of another type without its values, so
  // both count as none.
  if (!reply || reply->format != 32 || reply->type != type) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: 16 bytes are 4 values.
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  const TReplyOf<xcb_query_tree_reply_t> reply(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
  return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

std::optional<TFrameMargins> Extents(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t extents) {
  const std::vector<std::uint32_t> v = Values(connection, window, extents, XCB_ATOM_CARDINAL);
  // The property's order is left, right, top, bottom, the margins' left, top, right, bottom: 1, 1,
  // 24, 4 becomes {1, 24, 1, 4}.
  if (v.size() != 4) return std::nullopt;
  return TFrameMargins{int(v[0]), int(v[2]), int(v[1]), int(v[3])}; // left, right, top, bottom
}

void AskForExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                   xcb_atom_t request) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = request;
  // Sent to the root with the substructure masks, the message reaches the window manager; its
  // window field says whose frame is asked for.
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

// The tolerance absorbs floating-point noise: 100.0000000001 stays 100 instead of becoming 101.
int Up(double value) { return int(std::ceil(value - 1e-9)); }
int Down(double value) { return int(std::floor(value + 1e-9)); }

} // namespace

std::optional<TFrameMargins> FramePixels(QWidget* window) {
  xcb_connection_t* connection = XConnection();
  if (!connection) return std::nullopt;
  // winId creates the native window if there is none yet, so a window never shown can be asked
  // about.
  const auto id = xcb_window_t(window->winId());
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  if (window->isVisible())
    if (const auto known = Extents(connection, id, extents)) return known;
  // A window closed before keeps what the window manager left it on letting it go, no frame at
  // all: asked afresh, it tells the frame it draws when the window is opened again.
  xcb_delete_property(connection, id, extents);
  const xcb_window_t root = RootOf(connection, id);
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const std::vector<std::uint32_t> supported =
      Values(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  // A window manager that does not list the request would leave the loop below waiting its full
  // time for nothing.
  if (std::find(supported.begin(), supported.end(), request) == supported.end())
    return std::nullopt;
  AskForExtents(connection, root, id, request);
  const auto end = std::chrono::steady_clock::now() + AnswerTime;
  while (std::chrono::steady_clock::now() < end) {
    // The property was deleted above, so whatever is found now was set since. No Qt events are
    // processed while waiting.
    if (const auto told = Extents(connection, id, extents)) return told;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

TFrameMargins LayoutFrame(QWidget* window) {
  if (const auto pixels = FramePixels(window))
    return LayoutMargins(*pixels, window->screen()->devicePixelRatio());
  // QRect's right and bottom lie one short of the true edge, but in both rectangles, so the
  // differences are exact.
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// Qt keeps a screen's top-left corner in the layout's units as in pixels and scales the rest from
// there, rounding; the screen's pixels themselves end at the X root window's edges.
TRect LayoutScreenArea(QWidget* window) {
  const QScreen* screen = window->screen();
  const TRect area = ToTRect(screen->availableGeometry());
  xcb_connection_t* connection = XConnection();
  const double scale = screen->devicePixelRatio();
  if (!connection || scale == 1) return area;
  const xcb_window_t root = RootOf(connection, xcb_window_t(window->winId()));
  const TReplyOf<xcb_get_geometry_reply_t> rootSize(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root), nullptr), &std::free);
  const QPoint origin = screen->geometry().topLeft();
  // Qt's rounding can pass the edge: 1366 pixels at scale 1.5 may become 911 units, which is
  // 1366.5 pixels. Limited to 1366, that is 910.67 units, rounded down to 910.
  const auto pixels = [&](int units, int from, int limit) {
    return std::min(double(limit), from + (units - from) * scale);
  };
  // Without a reply the limit is too large to cut anything.
  const int rootWidth = rootSize ? rootSize->width : 1 << 30;
  const int rootHeight = rootSize ? rootSize->height : 1 << 30;
  const auto units = [&](double pixel, int from, bool up) {
    const double value = from + (pixel - from) / scale;
    return up ? Up(value) : Down(value);
  };
  // Left and top round up, right and bottom down, so the area can only shrink.
  return {units(pixels(area.Left, origin.x(), rootWidth), origin.x(), true),
          units(pixels(area.Top, origin.y(), rootHeight), origin.y(), true),
          units(pixels(area.Right, origin.x(), rootWidth), origin.x(), false),
          units(pixels(area.Bottom, origin.y(), rootHeight), origin.y(), false)};
}
