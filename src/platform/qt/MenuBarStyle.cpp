/*
 * Passes all drawing on to Fusion, adding the pressed state to a menu-bar entry that is selected
 * while its bar has the focus.
 */
#include "MenuBarStyle.h"

#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QWidget>

TMenuBarStyle::TMenuBarStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

void TMenuBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget &&
      widget->hasFocus()) {
    // The option is the caller's and const, so the state is changed in a copy.
    QStyleOptionMenuItem chosen = *item;
    chosen.state |= State_Sunken;
    QProxyStyle::drawControl(element, &chosen, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}
