// The application's look: Qt's Fusion style, with one change. Fusion marks a menu-bar entry only
// while its menu is open, so a bar chosen by keyboard (Alt, F10) would show no sign of it; here the
// chosen entry is marked whenever the bar has the keyboard.
#pragma once

#include <QProxyStyle>

class TMenuBarStyle : public QProxyStyle {
public:
  TMenuBarStyle();
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};
