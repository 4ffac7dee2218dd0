// Handing values to Qt: colours, texts, and pointers to Qt objects that Qt may delete first.
#pragma once

#include "Graphics.h"

#include <QColor>
#include <QObject>
#include <QRect>
#include <QString>
#include <string>

inline QColor ToQColor(TColor color) {
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

inline TRect ToTRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }

inline std::string FromQString(const QString& text) { return text.toStdString(); }

// A widget dies with its parent widget, which may come before its T-object: the pointer is
// cleared then, so that the T-object, which deletes what is left, never deletes it twice. The
// holder must delete the object itself at the latest when it goes.
template <class TQtObject> void ForgetOnDestroy(TQtObject*& object) {
  QObject::connect(object, &QObject::destroyed, [&object] { object = nullptr; });
}
