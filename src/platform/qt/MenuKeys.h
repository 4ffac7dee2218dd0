// The menu bar by keyboard as the original platform offers it, beside Qt's own Alt press and
// release: F10 selects the bar as Alt does; Alt with a letter opens the bar entry whose caption
// begins with it (a command on the bar is only selected, so that a slip loses nothing); while the
// bar or one of its menus is active a letter selects the entry that begins with it; and a key
// pressed with Alt never types into a field. Captions carry no mnemonic marks: the first letter
// serves.
#pragma once

class QKeyEvent;
class QWidget;

// For a key press that receiver is to get: true when the key was one of these and is used up.
bool HandleMenuKey(QWidget* receiver, const QKeyEvent& event);
