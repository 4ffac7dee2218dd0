// The main menu. A shortcut is a key code (Keys.h). The main menu's shortcuts act wherever the
// focus is in the window, before the focused control sees the key. A check mark changes only when
// the program sets it.
#pragma once

#include "Classes.h"
#include "Keys.h"
#include "MenuKeyboard.h"
#include "NativeHandles.h"

#include <string>
#include <vector>

class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  // "-" makes a separator line.
  void SetCaption(const std::string& caption);
  std::string Caption() const { return FCaption; }
  void SetShortCut(TShortCut shortCut);
  TShortCut ShortCut() const { return FShortCut; }
  void SetChecked(bool checked);
  bool Checked() const { return FChecked; }
  TNotifyEvent OnClick;

  // Items of the submenu; an item on the menu bar without any acts when it is clicked.
  void Add(TMenuItem* item);
  const std::vector<TMenuItem*>& Items() const { return FItems; }
  // Performs the item's command, as a click or its shortcut does.
  void Click();

  TNativeAction* Action() const { return FAction; } // for the platform and its tests

private:
  // The backend's part: shows the caption with ShortCutShown, the check mark, a new submenu item.
  void ShowText();
  void ShowCheck();
  void ShowItem(TMenuItem* item);
  std::string ShortCutShown() const;

  TMenuItem* FParent = nullptr; // only submenu items show their shortcut
  std::string FCaption;
  TShortCut FShortCut = 0;
  bool FChecked = false;
  std::vector<TMenuItem*> FItems;
  TNativeAction* FAction;
  TNativeMenu* FMenu = nullptr;
};

class TMainMenu : public TComponent {
public:
  explicit TMainMenu(TComponent* owner);
  ~TMainMenu() override;
  // Puts an item on the menu bar, after the ones there; give it its submenu items first.
  void Add(TMenuItem* item);
  // The item whose shortcut this is, searched through all levels; nullptr if none.
  TMenuItem* FindShortCut(TShortCut shortCut) const;
  const std::vector<TMenuItem*>& Items() const { return FItems; }

  // The menu bar by keyboard (MenuKeyboard.h), for the keys of the menu's window: true when the
  // key is used up.
  bool KeyDown(const TKeyPress& key);
  bool KeyUp(TShortCut code);
  // The keys the menu takes wherever the focus is: its shortcuts and F10, and, as KeyDown says,
  // every key held with Alt (without Ctrl) and every key while the bar is chosen.
  std::vector<TShortCut> KeysTaken() const;

  TNativeMenuBar* Bar() const { return FBar; } // for the platform and its tests

private:
  std::vector<TMenuEntry> Shape() const;
  bool Perform(const TMenuStep& step, const TMenuView& now);
  // The backend's part: a new entry on the bar, and the bar as it is shown and to be shown.
  void ShowItem(TMenuItem* item);
  TMenuView Shown() const;
  void Show(const TMenuView& view);

  TMenuKeyboard FKeyboard;
  std::vector<TMenuItem*> FItems;
  TNativeMenuBar* FBar;
};
