/*
 * Tests actions, their client links and action lists. TTestClient plays a control: SetAction makes
 * or reuses its TTestLink, copies caption, enabled state and OnExecute from a TCustomAction, and
 * asks to be told when the action is freed. The link's setters push a new value to the client only
 * while the client still shows the action's current value. Form owns every action and client, so
 * all are freed when it goes. g_log and the two application handlers record the order in which an
 * action's execute chain is asked.
 */
#include "platform/core/actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/filer.h"
#include "platform/core/properties.h"
#include "platform/services/scoped_services.h"

namespace {

// Shared across tests; each test that reads it clears it just before calling Execute.
std::vector<std::string> g_log;

class TTestClient;

// A client link in the manner of a control's: it follows a value only while
// the client still shows the action's value.
class TTestLink : public TActionLink {
public:
  // The link keeps the client as a plain pointer; the client owns the link and frees it in its
  // destructor.
  explicit TTestLink(TTestClient* Client) : FClient(Client) {}
  bool IsCaptionLinked() const override;
  bool IsEnabledLinked() const override;

protected:
  void SetCaption(const std::string& Value) override;
  void SetEnabled(bool Value) override;
  void SetOnExecute(const TNotifyEvent& Value) override;

private:
  TTestClient* FClient;
};

class TTestClient : public TComponent {
public:
  using TComponent::TComponent;
  ~TTestClient() override { FreeAndNil(FLink); }

  std::string Caption;
  bool Enabled = true;
  TNotifyEvent OnClick;
  std::vector<std::string> Removed;

  TTestLink* Link() const { return FLink; }
  TBasicAction* Action() const { return FLink ? FLink->Action() : nullptr; }
  // A null action frees the link outright; otherwise one link is made once and reused for later
  // actions.
  void SetAction(TBasicAction* Value) {
    if (!Value) {
      FreeAndNil(FLink);
      return;
    }
    if (!FLink) FLink = new TTestLink(this);
    FLink->SetAction(Value);
    // Only a TCustomAction carries caption, enabled state and OnExecute, so other actions are
    // linked without copying.
    if (auto* action = dynamic_cast<TCustomAction*>(Value)) {
      Caption = action->Caption();
      Enabled = action->Enabled();
      OnClick = action->OnExecute();
    }
    // Asks the action to call Notification with opRemove when it is freed.
    Value->FreeNotification(this);
  }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) Removed.push_back(AComponent->Name());
  }

private:
  TTestLink* FLink = nullptr;
};

// Linked only if the base agrees and the client's caption still equals the action's; when "Open"
// becomes "Load" the test needs this to run while the action still holds "Open".
bool TTestLink::IsCaptionLinked() const {
  return TActionLink::IsCaptionLinked() && FClient->Caption == CustomAction()->Caption();
}
bool TTestLink::IsEnabledLinked() const {
  return TActionLink::IsEnabledLinked() && FClient->Enabled == CustomAction()->Enabled();
}
void TTestLink::SetCaption(const std::string& Value) {
  if (IsCaptionLinked()) FClient->Caption = Value;
}
void TTestLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->Enabled = Value;
}
void TTestLink::SetOnExecute(const TNotifyEvent& Value) {
  // OnExecute has no client-side comparison: it follows whenever the base says it is linked.
  if (IsOnExecuteLinked()) FClient->OnClick = Value;
}

// The owner lives in a TOwned, so every action, list and client made here is freed with it at the
// end of the test.
struct Form {
  TOwned<TComponent> form{new TComponent(nullptr)};
  TAction* NewAction(const char* name) {
    auto* action = new TAction(form.get());
    action->SetName(name);
    return action;
  }
  TTestClient* NewClient() { return new TTestClient(form.get()); }
};

// Returns false so the execute chain goes on after it.
bool AppExecute(TBasicAction*) {
  g_log.push_back("application");
  return false;
}
// Returns true, which ends the chain as handled.
bool AppExecuteTarget(TBasicAction*) {
  g_log.push_back("target");
  return true;
}

}  // namespace

TEST(Action, LinkFollowsCaptionAndEnabledWhileTheClientShowsTheActionsValue) {
  Form f;
  TAction* action = f.NewAction("OpenAction");
  action->SetCaption("Open");
  TTestClient* client = f.NewClient();
  client->SetAction(action);
  EXPECT_EQ(client->Caption, "Open");

  action->SetCaption("Load");
  action->SetEnabled(false);
  EXPECT_EQ(client->Caption, "Load");
  EXPECT_FALSE(client->Enabled);

  // Once the client shows its own caption the link stops following captions, while Enabled, still
  // false on both sides, stays linked.
  client->Caption = "Mine";
  action->SetCaption("Other");
  EXPECT_EQ(client->Caption, "Mine");
  EXPECT_FALSE(client->Link()->IsCaptionLinked());
  EXPECT_TRUE(client->Link()->IsEnabledLinked());
}

TEST(Action, FreedActionDetachesItsLinksAndNotifiesItsClients) {
  Form f;
  TAction* action = f.NewAction("DoomedAction");
  TTestClient* client = f.NewClient();
  TTestClient* other = f.NewClient();
  client->SetAction(action);
  other->SetAction(action);
  other->SetAction(nullptr);  // a link freed first unregisters itself

  // Freeing the action clears the link's action, tells the client by name, and leaves a link whose
  // Execute answers false.
  action->Free();
  EXPECT_EQ(client->Action(), nullptr);
  EXPECT_EQ(client->Link()->Action(), nullptr);
  EXPECT_EQ(client->Removed.front(), "DoomedAction");
  EXPECT_FALSE(client->Link()->Execute());
}

TEST(Action, LinkChangeAndOnExecuteReachTheClient) {
  Form f;
  TAction* action = f.NewAction("A");
  TTestClient* client = f.NewClient();
  client->SetAction(action);
  int changes = 0;
  client->Link()->OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, action);
    ++changes;
  };
  int runs = 0;
  action->SetOnExecute([&](TObject*) { ++runs; });
  action->SetHint("tip");
  // SetOnExecute and SetHint each fire the link's OnChange once, with the action as Sender.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(client->OnClick, action->OnExecute());
  EXPECT_TRUE(client->Link()->Execute());
  EXPECT_EQ(runs, 1);
}

TEST(Action, ExecuteUpdatesFirstAndRunsOnlyWhenEnabled) {
  Form f;
  TAction* action = f.NewAction("A");
  bool allow = false;
  int runs = 0;
  // OnUpdate runs at the start of Execute, so it decides the enabled state the run is checked
  // against.
  action->OnUpdate = [&](TObject*) { action->SetEnabled(allow); };
  action->SetOnExecute([&](TObject*) { ++runs; });
  EXPECT_FALSE(action->Execute());
  allow = true;
  EXPECT_TRUE(action->Execute());
  EXPECT_EQ(runs, 1);
}

TEST(Action, ExecuteAsksTheListTheApplicationTheActionThenTheTargets) {
  Form f;
  auto* list = new TActionList(f.form.get());
  TAction* action = f.NewAction("A");
  action->SetActionList(list);
  bool listHandles = true;
  list->OnExecute = [&](TBasicAction* Action, bool& Handled) {
    g_log.push_back("list");
    Handled = listHandles;
  };
  TScopedServices application(
      [](TServices& Record) { Record.ApplicationActions = {&AppExecute, nullptr, &AppExecuteTarget, nullptr}; });
  g_log.clear();
  EXPECT_TRUE(action->Execute());
  // A list that sets Handled ends the chain, and Execute reports true.
  EXPECT_EQ(g_log, (std::vector<std::string>{"list"}));

  listHandles = false;
  g_log.clear();
  EXPECT_TRUE(action->Execute());
  // With no OnExecute, the chain goes list, application, then the target handler, whose true
  // answer is what Execute returns.
  EXPECT_EQ(g_log, (std::vector<std::string>{"list", "application", "target"}));

  action->SetOnExecute([](TObject*) { g_log.push_back("action"); });
  g_log.clear();
  action->Execute();
  // An action's own OnExecute runs after the application handler and stops the chain before the
  // targets.
  EXPECT_EQ(g_log, (std::vector<std::string>{"list", "application", "action"}));
}

TEST(ActionList, TracksItsActionsAndFreesThem) {
  Form f;
  auto* list = new TActionList(f.form.get());
  TAction* a = f.NewAction("A");
  TAction* b = f.NewAction("B");
  b->SetParentComponent(list);
  a->SetActionList(list);
  EXPECT_EQ(list->ActionCount(), 2);
  // Actions are listed in the order they joined, whichever call added them.
  EXPECT_EQ(list->Actions(0), b);
  EXPECT_EQ(b->GetParentComponent(), list);
  // Index 2 is past the two actions and raises rather than answering null.
  EXPECT_THROW(list->Actions(2), EListError);

  std::vector<TComponent*> children;
  list->GetChildren([&](TComponent* c) { children.push_back(c); }, f.form.get());
  EXPECT_EQ(children, (std::vector<TComponent*>{b, a}));

  b->Free();
  EXPECT_EQ(list->ActionCount(), 1);
  int before = f.form->ComponentCount();
  list->Free();
  // Freeing the list also frees the action still in it; both were owned by the form, so it loses
  // two components.
  EXPECT_EQ(f.form->ComponentCount(), before - 2) << "the list and its remaining action";
}

TEST(Action, HintAssignAndPublishedProperties) {
  Form f;
  TAction* action = f.NewAction("A");
  action->SetHint("Open|Opens a file");
  std::string hint = action->Hint();
  // With no OnHint, DoHint lets the hint show.
  EXPECT_TRUE(action->DoHint(hint));
  action->OnHint = [](std::string& HintStr, bool& CanShow) {
    HintStr = "changed";
    CanShow = false;
  };
  EXPECT_FALSE(action->DoHint(hint));
  EXPECT_EQ(hint, "changed");

  // The class is found by its registered name and built through its metaclass with the form as
  // owner.
  auto* copy = static_cast<TAction*>(FindClass("TAction")->Create(f.form.get()));
  TTestClient* client = f.NewClient();
  client->SetAction(copy);
  action->SetShortCut(16397);
  action->SetImageIndex(3);
  action->SetCaption("Open");
  // Assign copies the action's properties and pushes the caption through the copy's link to its
  // client.
  copy->Assign(action);
  EXPECT_EQ(copy->ShortCut(), 16397);
  EXPECT_EQ(copy->ImageIndex(), 3);
  EXPECT_EQ(client->Caption, "Open");

  // Setting by property name goes through the same setters, so the link follows these too.
  SetStrProp(copy, "Caption", "By name");
  SetOrdProp(copy, "Enabled", 0);
  EXPECT_EQ(client->Caption, "By name");
  EXPECT_FALSE(client->Enabled);
  // 3 differs from the default -1, so ImageIndex is not reported as default.
  EXPECT_FALSE(GetPropInfo(action, "ImageIndex").IsDefault(action));
  EXPECT_TRUE(IsPublishedProp(TAction::StaticClass(), "ShortCut", TTypeKind::tkInteger));
}

namespace {
class TActionForm : public TComponent {
  DECLARE_CLASS(TActionForm, TComponent)
public:
  using TComponent::TComponent;
};
// Registers the class so the reader below can create the root object by name.
IMPLEMENT_COMPONENT(TActionForm, TComponent, nullptr);
}  // namespace

TEST(ActionList, ActionsAreReadFromAFormDescriptionIntoTheirList) {
  TOwned<TActionForm> form(new TActionForm(nullptr));
  // The reader makes the list and the action inside it; the nested action joins the list but is
  // owned by the form.
  ReadComponentText(form.get(), R"(object Form1: TActionForm
  object ActionList1: TActionList
    object OpenAction: TAction
      Category = 'File'
      Caption = '&Open'
      ShortCut = 16463
      Enabled = False
    end
  end
end
)", "test");
  auto* list = dynamic_cast<TActionList*>(form->FindComponent("ActionList1"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->ActionCount(), 1);
  auto* open = dynamic_cast<TAction*>(list->Actions(0));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->Owner(), form.get());
  EXPECT_EQ(open->Category(), "File");
  EXPECT_EQ(open->Caption(), "&Open");
  EXPECT_EQ(open->ShortCut(), 16463);
  EXPECT_FALSE(open->Enabled());
  EXPECT_EQ(open->ImageIndex(), -1);
}
