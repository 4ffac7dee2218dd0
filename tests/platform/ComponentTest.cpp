// Ownership: an owner destroys what it owns, the last created first; a widget that went with its
// parent widget is not deleted again by its control.
#include "WidgetProbe.h"

#include <QMainWindow>
#include <QPointer>

namespace {

// Components that write their name to a shared log when destroyed make the order of destruction
// visible. The ownership tests build small trees of them and compare the log after the owner
// leaves its scope. The widget tests use QPointer instead, which turns null once Qt has destroyed
// the object, to see which side deleted a window or field. Several of them delete one partner
// first and then use or destroy the other.
class TNoted : public TComponent {
public:
  TNoted(TComponent* owner, std::string name, TLog& log) : TComponent(owner), FLog(log) {
    Name = std::move(name);
  }
  // A derived destructor's body runs before the base destructor, so an owner's name is logged
  // ahead of those it owns.
  ~TNoted() override { FLog.push_back(Name); }

private:
  // Held by reference, so the log must outlive each component; hence the inner scopes in the
  // tests.
  TLog& FLog;
};

TEST(ComponentTest, AnOwnerDestroysWhatItOwnsLastCreatedFirst) {
  TLog log;
  {
    TNoted owner(nullptr, "owner", log);
    new TNoted(&owner, "a", log);
    auto* b = new TNoted(&owner, "b", log);
    // Owned by b, not by the owner, so it goes right after b and before a.
    new TNoted(b, "b1", log);
    new TNoted(&owner, "c", log);
    EXPECT_EQ(b->Owner(), &owner);
  }
  EXPECT_EQ(log, (TLog{"owner", "c", "b", "b1", "a"}));
}

TEST(ComponentTest, AComponentDeletedByHandLeavesItsOwner) {
  TLog log;
  {
    TNoted owner(nullptr, "owner", log);
    new TNoted(&owner, "a", log);
    // If the owner kept its pointer, b would be deleted a second time at the end of the scope.
    delete new TNoted(&owner, "b", log);
    EXPECT_EQ(log, (TLog{"b"}));
  }
  EXPECT_EQ(log, (TLog{"b", "owner", "a"}));
}

TEST(ComponentTest, DeletingAFormDeletesItsWindowAndEveryWidget) {
  auto* form = new TForm;
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  auto* edit = new TEdit(form);
  edit->SetParent(panel);
  QPointer<QMainWindow> window = form->Window();
  QPointer<QWidget> field = edit->Handle();
  delete form;
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(field.isNull());
}

TEST(ComponentTest, AControlWhoseWidgetWentWithItsParentIsDestroyedSafely) {
  auto form = std::make_unique<TForm>();
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  auto* edit = new TEdit(form.get());
  edit->SetParent(panel);
  QPointer<QWidget> field = edit->Handle();
  delete panel;
  EXPECT_TRUE(field.isNull());
  EXPECT_EQ(edit->Handle(), nullptr);
  EXPECT_EQ(edit->Parent(), nullptr);
  form.reset(); // destroys the edit, which must not touch its widget again
}

TEST(ComponentTest, AnUpDownAndItsEditMayGoInEitherOrder) {
  TForm form;
  auto* edit = new TEdit(&form);
  auto* upDown = new TUpDown(&form);
  upDown->SetAssociate(edit);
  delete edit;
  // The associated edit is gone, yet the position still has to advance from 0 to 1.
  upDown->Step(+1);
  EXPECT_EQ(upDown->Position(), 1);
  auto* other = new TEdit(&form);
  upDown->SetAssociate(other);
  delete upDown;
  other->SetFocus();
  other->SetText("3");
  EXPECT_EQ(other->Text(), "3");
}

} // namespace
