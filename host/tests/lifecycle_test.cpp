#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/testing/test_support.h"

namespace host {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

TEST(Lifecycle, RunsInTheDocumentedOrder) {
  Journal j;  // outlives the engine, whose shutdown still reports
  Engine engine;
  auto* obj = GameObject::Create("A");
  auto* r = obj->AddComponent<Recorder>(&j);
  r->logFrames = true;
  EXPECT_EQ(j, (Journal{"r:wake", "r:shown"}));  // waking is immediate on an active object
  engine.Step();
  engine.Step();
  EXPECT_EQ(j, (Journal{"r:wake", "r:shown", "r:first", "r:frame", "r:late", "r:frame", "r:late"}));
  j.clear();
  engine.SetFocus(false);
  engine.SetFocus(true);
  GameObject::Destroy(obj);
  EXPECT_TRUE(j.size() == 2);  // destroy waits for the end of the frame
  engine.Step();
  EXPECT_EQ(j, (Journal{"r:blur", "r:focus", "r:frame", "r:late", "r:hidden", "r:destroyed"}));
}

TEST(Lifecycle, InactiveObjectsWakeWhenFirstActivated) {
  Journal j;  // outlives the engine, whose shutdown still reports
  Engine engine;
  auto* parent = GameObject::Create("P");
  parent->SetActive(false);
  auto* child = GameObject::Create("C", parent);
  child->AddComponent<Recorder>(&j);
  engine.Step();
  EXPECT_TRUE(j.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"r:wake", "r:shown"}));
  parent->SetActive(false);
  parent->SetActive(true);
  engine.Step();
  EXPECT_EQ(j, (Journal{"r:wake", "r:shown", "r:hidden", "r:shown", "r:first"}));
}

TEST(Lifecycle, DisabledComponentsSkipFramesButStayWoken) {
  Journal j;  // outlives the engine, whose shutdown still reports
  Engine engine;
  auto* r = GameObject::Create("A")->AddComponent<Recorder>(&j);
  r->SetEnabled(false);
  engine.RunFrames(3);
  EXPECT_EQ(r->frames, 0);
  r->SetEnabled(true);
  engine.RunFrames(2);
  EXPECT_EQ(r->frames, 2);
  EXPECT_EQ(j, (Journal{"r:wake", "r:shown", "r:hidden", "r:shown", "r:first"}));
}

TEST(Lifecycle, QuitTellsActiveComponents) {
  Journal j;
  {
    Engine engine;
    GameObject::Create("A")->AddComponent<Recorder>(&j);
    engine.Shutdown();
  }
  EXPECT_EQ(j, (Journal{"r:wake", "r:shown", "r:quit", "r:hidden", "r:destroyed"}));
}

class SpawnOnFrame : public Component {
 public:
  HOST_COMPONENT(SpawnOnFrame)
  Journal* journal = nullptr;
  void OnFrame() override {
    if (spawned) return;
    spawned = true;
    GameObject::Create("late")->AddComponent<Recorder>(journal, "late")->logFrames = true;
  }
  bool spawned = false;
};

TEST(Lifecycle, ComponentsAddedDuringAFrameStartNextFrame) {
  Journal j;  // outlives the engine, whose shutdown still reports
  Engine engine;
  GameObject::Create("S")->AddComponent<SpawnOnFrame>()->journal = &j;
  engine.Step();
  // Woken at once; no frame call in the frame that made it, but its late call runs.
  EXPECT_EQ(j, (Journal{"late:wake", "late:shown"}));
  engine.Step();
  EXPECT_EQ(j, (Journal{"late:wake", "late:shown", "late:first", "late:frame", "late:late"}));
}

TEST(Handles, ReadAsNoneOnceTheTargetIsDestroyed) {
  Engine engine;
  auto* obj = GameObject::Create("A");
  auto* child = GameObject::Create("B", obj);
  Handle<GameObject> ho(obj), hc(child);
  Handle<Component> hr(child->AddComponent<Recorder>());
  GameObject::Destroy(obj);
  EXPECT_TRUE(ho && hc && hr);
  engine.Step();
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  EXPECT_EQ(hr.get(), nullptr);
}

// Freed objects' memory is handed to the next ones made: a handle to a
// destroyed object stays empty when a new one takes its place.
TEST(Handles, StayEmptyWhenANewObjectTakesTheFreedPlace) {
  Engine engine;
  struct Gone {
    const void* place;
    Handle<GameObject> object;
    Handle<Component> component;
  };
  std::vector<Gone> gone;
  for (int i = 0; i < 200; ++i) {
    auto* o = GameObject::Create("old");
    gone.push_back({o, o, o->AddComponent<Recorder>()});
    GameObject::Destroy(o);
  }
  engine.Step();
  std::vector<Handle<GameObject>> fresh;
  for (int i = 0; i < 200; ++i) fresh.emplace_back(GameObject::Create("new"));
  for (const auto& g : gone) {
    EXPECT_FALSE(g.object);
    EXPECT_FALSE(g.component);
    EXPECT_EQ(g.object.get(), nullptr);
  }
  for (const auto& f : fresh) {
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "new");
  }
  // Where the pool handed an old place on, the old and new handles differ.
  for (const auto& g : gone)
    for (const auto& f : fresh)
      if (f.get() == g.place) {
        EXPECT_FALSE(g.object == f);
      }
}

TEST(Handles, ComponentDestroyLeavesTheObject) {
  Journal j;  // outlives the engine, whose shutdown still reports
  Engine engine;
  auto* obj = GameObject::Create("A");
  Handle<Recorder> r(obj->AddComponent<Recorder>(&j));
  GameObject::Destroy(r.get());
  engine.Step();
  EXPECT_FALSE(r);
  EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(j.back(), "r:destroyed");
}

TEST(Destroy, AfterADelayOfScaledTime) {
  Engine engine;
  Handle<GameObject> h(GameObject::Create("A"));
  GameObject::Destroy(h.get(), 0.5f);
  engine.SetTimeScale(0);
  engine.RunFor(1);
  EXPECT_TRUE(h);
  engine.SetTimeScale(1);
  engine.RunFor(0.45f);
  EXPECT_TRUE(h);
  engine.RunFor(0.1f);
  EXPECT_FALSE(h);
}

TEST(Hierarchy, SiblingsAndReparenting) {
  Engine engine;
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root);
  auto* b = GameObject::Create("b", root);
  auto* c = GameObject::Create("c", root);
  c->SetAsFirstSibling();
  EXPECT_EQ(root->child(0), c);
  EXPECT_EQ(a->siblingIndex(), 1);
  a->SetAsLastSibling();
  EXPECT_EQ(root->child(2), a);
  EXPECT_EQ(root->Find("b"), b);

  a->transform().SetLocalPosition({10, 0, 0});
  b->transform().SetLocalPosition({0, 5, 0});
  b->transform().SetLocalScale({2, 2, 1});
  a->SetParent(b, true);  // keeps its world place
  EXPECT_EQ(a->parent(), b);
  EXPECT_NEAR(a->transform().position().x, 10, 1e-4);
  EXPECT_NEAR(a->transform().position().y, 0, 1e-4);
  EXPECT_NEAR(a->transform().localPosition().x, 5, 1e-4);
  EXPECT_NEAR(a->transform().localPosition().y, -2.5, 1e-4);
  EXPECT_NEAR(a->transform().localScale().x, 0.5, 1e-4);
  GameObject::Create("d", a);
  EXPECT_EQ(root->Find("b/a/d")->name(), "d");
  EXPECT_EQ(root->Find("b/x"), nullptr);

  a->SetParent(root, false);  // keeps its local values
  EXPECT_NEAR(a->transform().position().x, 5, 1e-4);
  a->SetParent(a->Find("d"));  // no cycles
  EXPECT_EQ(a->parent(), root);
}

TEST(Hierarchy, RotationMovesChildren) {
  Engine engine;
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c", p);
  c->transform().SetLocalPosition({1, 0, 0});
  p->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_NEAR(c->transform().position().x, 0, 1e-5);
  EXPECT_NEAR(c->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(c->transform().InverseTransformPoint({0, 1, 0}).x, 0, 1e-5);
}

// World positions computed from scratch, level by level, for comparison.
Vec3 WorldFromScratch(const Transform& t) {
  Vec3 p = t.localPosition();
  for (const Transform* a = t.parent(); a; a = a->parent()) {
    float rad = a->localEulerAngles().z * 3.14159265f / 180;
    Vec3 s = a->localScale(), o = a->localPosition();
    float x = p.x * s.x, y = p.y * s.y;
    p = {std::cos(rad) * x - std::sin(rad) * y + o.x, std::sin(rad) * x + std::cos(rad) * y + o.y,
         p.z * s.z + o.z};
  }
  return p;
}

// World positions read after every kind of change above them: nothing read
// before the change is kept past it.
TEST(Hierarchy, WorldPositionsFollowEveryChangeAbove) {
  Engine engine;
  auto* top = GameObject::Create("top");
  auto* mid = GameObject::Create("mid", top);
  auto* leaf = GameObject::Create("leaf", mid);
  auto* other = GameObject::Create("other");
  auto* box = GameObject::Create("box", other);
  auto* rectChild = GameObject::Create("rectChild", box);
  box->transform().MakeRect();
  rectChild->transform().MakeRect();
  rectChild->transform().SetAnchorMin({1, 1});
  rectChild->transform().SetAnchorMax({1, 1});
  leaf->transform().SetLocalPosition({1, 2, 0});
  mid->transform().SetLocalPosition({3, 0, 0});
  std::vector<GameObject*> watched = {top, mid, leaf, other, box, rectChild};
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the top moves",
       [&] {
         top->transform().SetLocalPosition({10, 20, 0});
       }},
      {"the middle turns",
       [&] {
         mid->transform().SetLocalEulerAngles({0, 0, 30});
       }},
      {"the top scales",
       [&] {
         top->transform().SetLocalScale({2, 3, 1});
       }},
      {"the leaf moves",
       [&] {
         leaf->transform().SetLocalPosition({-4, 5, 0});
       }},
      {"the middle moves to another parent", [&] { mid->SetParent(box, false); }},
      {"the other root moves",
       [&] {
         other->transform().SetLocalPosition({-7, 1, 0});
       }},
      {"the rect parent grows",
       [&] {
         box->transform().SetSizeDelta({300, 50});
       }},
      {"the middle goes to the root", [&] { mid->SetParent(nullptr, false); }},
      {"a world position is set",
       [&] {
         leaf->transform().SetPosition({50, 60, 0});
       }},
      {"the middle goes back, keeping its world place", [&] { mid->SetParent(top, true); }},
  };
  for (const auto& c : cases) {
    for (auto* o : watched) o->transform().position();  // read, so a stale copy would show
    c.change();
    for (auto* o : watched) {
      const Vec3 got = o->transform().position(), want = WorldFromScratch(o->transform());
      EXPECT_NEAR(got.x, want.x, 1e-3) << c.what << ": " << o->name();
      EXPECT_NEAR(got.y, want.y, 1e-3) << c.what << ": " << o->name();
    }
  }
  // A copy starts from its original's place and follows its own parent.
  auto* copy = GameObject::Clone(*mid, other);
  auto* copyLeaf = copy->Find("leaf");
  ASSERT_NE(copyLeaf, nullptr);
  other->transform().SetLocalPosition({100, 0, 0});
  const Vec3 want = WorldFromScratch(copyLeaf->transform());
  EXPECT_NEAR(copyLeaf->transform().position().x, want.x, 1e-3);
  EXPECT_NEAR(copyLeaf->transform().position().y, want.y, 1e-3);
}

// World matrices are kept and marked stale from the change down only while
// something below holds one: a long run of changes and reads at random
// places of a three-level tree (some read, some never) always agrees with
// the world positions worked out from scratch.
TEST(Hierarchy, WorldPositionsFollowChangesInAnyOrderOfReads) {
  Engine engine;
  std::vector<GameObject*> nodes;
  for (int i = 0; i < 13; ++i) {
    // 0 the root; 1 to 3 below it; 4 to 12 below those
    GameObject* parent =
        i == 0 ? nullptr : nodes[static_cast<std::size_t>(i < 4 ? 0 : (i - 4) / 3 + 1)];
    nodes.push_back(GameObject::Create("n" + std::to_string(i), parent));
  }
  std::uint32_t state = 12345;
  auto next = [&](std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  for (int step = 0; step < 2000; ++step) {
    auto& t = nodes[next(13)]->transform();
    switch (next(4)) {
      case 0:
        t.SetLocalPosition(
            {static_cast<float>(next(21)) - 10, static_cast<float>(next(21)) - 10, 0});
        break;
      case 1:
        t.SetLocalEulerAngles({0, 0, static_cast<float>(next(360))});
        break;
      case 2:
        t.SetLocalScale({0.5f + static_cast<float>(next(4)) * 0.25f, 1, 1});
        break;
      default: {
        const Vec3 got = t.position(), want = WorldFromScratch(t);
        ASSERT_NEAR(got.x, want.x, 1e-3) << "step " << step << ", " << t.gameObject()->name();
        ASSERT_NEAR(got.y, want.y, 1e-3) << "step " << step << ", " << t.gameObject()->name();
      }
    }
  }
}

TEST(Hierarchy, RectTransformsFollowTheParentRect) {
  Engine engine;
  auto* canvas = GameObject::Create("Canvas");
  auto& ct = canvas->transform();
  ct.MakeRect();
  ct.SetSizeDelta({768, 1280});
  auto* panel = GameObject::Create("Panel", canvas);
  auto& pt = panel->transform();
  pt.MakeRect();
  // Stretched over the whole parent with 10-unit margins.
  pt.SetAnchorMin({0, 0});
  pt.SetAnchorMax({1, 1});
  pt.SetOffsetMin({10, 10});
  pt.SetOffsetMax({-10, -10});
  EXPECT_EQ(pt.rect().size(), Vec2(748, 1260));
  EXPECT_EQ(pt.localPosition().xy(), Vec2(0, 0));
  // Anchored to the top-left corner.
  auto* icon = GameObject::Create("Icon", panel);
  auto& it = icon->transform();
  it.MakeRect();
  it.SetAnchorMin({0, 1});
  it.SetAnchorMax({0, 1});
  it.SetPivot({0, 1});
  it.SetSizeDelta({50, 40});
  it.SetAnchoredPosition({5, -5});
  EXPECT_EQ(it.localPosition().xy(), Vec2(-374 + 5, 630 - 5));
  auto corners = it.GetWorldCorners();
  EXPECT_EQ(corners[1].xy(), Vec2(-369, 625));  // upper-left
  EXPECT_EQ(corners[3].xy(), Vec2(-319, 585));  // lower-right
  // Setting a world position moves the anchored position.
  it.SetPosition({0, 0, 0});
  EXPECT_EQ(it.anchoredPosition(), Vec2(374, -630));
}

}  // namespace
}  // namespace host
