/*
 * Checks the environment first and tries a real X connection only when DISPLAY alone decides.
 */
#include "Display.h"

#include <cstdlib>
#include <xcb/xcb.h>

std::optional<std::string> MissingDisplay() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset.
    return value && *value;
  };
  if (set("QT_QPA_PLATFORM") || set("WAYLAND_DISPLAY")) return std::nullopt;
  const std::string advice =
      " Das Fenster braucht einen X-Server; ohne Bildschirm öffnet es etwa xvfb-run.";
  if (!set("DISPLAY")) return "keine Anzeige: DISPLAY ist nicht gesetzt." + advice;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  // xcb_connect returns a connection object even on failure, so it is released either way.
  xcb_disconnect(connection);
  if (reached) return std::nullopt;
  return "keine Anzeige: DISPLAY=" + std::string(std::getenv("DISPLAY")) +
         " ist nicht erreichbar." + advice;
}
