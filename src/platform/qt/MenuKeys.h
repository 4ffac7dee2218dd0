// Showing the menu bar's keyboard state in Qt's own menu bar. The rules are the core's
// (MenuKeyboard.h); Qt's bar and menus only show what they decide, moved by Qt's own means,
// among them key events sent to the bar, which the key filter lets pass.
#pragma once

class QMenu;
class TForm;

// True while such a key event is on its way.
bool MovingMenuBar();

// The form whose menu bar this menu drops from; nothing for another menu, such as a field's own.
TForm* FormOfBarMenu(const QMenu& menu);
