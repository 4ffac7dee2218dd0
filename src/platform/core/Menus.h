// The main menu. A shortcut is the class library's code: the key's virtual-key code plus 0x2000
// for Shift, 0x4000 for Ctrl and 0x8000 for Alt. The main menu's shortcuts act wherever the focus
// is in the window, before the focused control sees the key. A check mark changes only when the
// program sets it.
#pragma once

#include "Classes.h"
#include "NativeHandles.h"

#include <cstdint>
#include <string>
#include <vector>

using TShortCut = std::uint16_t;

constexpr TShortCut VK_SPACE = 32;
constexpr TShortCut VK_ESCAPE = 27;
constexpr TShortCut VK_F2 = 113;
constexpr TShortCut VK_F3 = 114;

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
  void ShowText();
  void ShowCheck();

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

  TNativeMenuBar* Bar() const { return FBar; } // for the platform and its tests

private:
  std::vector<TMenuItem*> FItems;
  TNativeMenuBar* FBar;
};
