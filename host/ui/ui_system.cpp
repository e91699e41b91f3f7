#include "host/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/ui/canvas.h"
#include "host/ui/canvas_group.h"
#include "host/ui/event_system.h"
#include "host/ui/graphic.h"
#include "host/ui/image.h"
#include "host/ui/mask.h"
#include "host/ui/raw_image.h"
#include "host/ui/text.h"

namespace host::ui {
namespace {

// The system lives in the engine's Input hook, so it goes when the engine
// does; this only finds it again.
struct Slot {
  std::weak_ptr<UiSystem> system;
  const Engine* engine = nullptr;
};

Slot& TheSlot() {
  static Slot slot;
  return slot;
}

Affine LocalMatrix(Vec2 pos, Vec3 euler, Vec3 scale) {
  Affine m;
  if (euler.z == 0) {
    m.a = scale.x;
    m.d = scale.y;
  } else {
    float rad = euler.z * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    m.a = cs * scale.x;
    m.b = -sn * scale.y;
    m.c = sn * scale.x;
    m.d = cs * scale.y;
  }
  m.tx = pos.x;
  m.ty = pos.y;
  m.sz = scale.z;
  return m;
}

Rect BoundsOf(const std::array<Vec2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::array<Vec2, 4> Corners(const Affine& m, Rect r) {
  return {m.Apply({r.x, r.y, 0}).xy(), m.Apply({r.x, r.y + r.height, 0}).xy(),
          m.Apply({r.x + r.width, r.y + r.height, 0}).xy(), m.Apply({r.x + r.width, r.y, 0}).xy()};
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Axis(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

UiSystem& UiSystem::Of(Engine& engine) {
  auto& slot = TheSlot();
  if (auto s = slot.system.lock(); s && slot.engine == &engine) return *s;
  auto s = std::make_shared<UiSystem>(engine);
  slot.system = s;
  slot.engine = &engine;
  // The hooks own the system: it is destroyed with the engine's hook list.
  engine.AddHook(FramePhase::Input, [s] { s->events().Process(); });
  std::weak_ptr<UiSystem> weak = s;
  engine.AddHook(FramePhase::Render, [weak] {
    if (auto sys = weak.lock()) sys->Layout();
  });
  return *s;
}

UiSystem* UiSystem::Current() {
  auto* e = Engine::Instance();
  return e ? &Of(*e) : nullptr;
}

UiSystem* UiSystem::Existing() {
  auto& slot = TheSlot();
  auto* e = Engine::Instance();
  if (!e || slot.engine != e) return nullptr;
  auto s = slot.system.lock();
  return s.get();
}

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(std::make_unique<EventSystem>(*this)) {}

UiSystem::~UiSystem() = default;

void UiSystem::SetScreenSize(Vec2 size) {
  screen_ = {std::max(1.0f, size.x), std::max(1.0f, size.y)};
}

Rect UiSystem::safeArea() const {
  return safeAreaSet_ ? safeArea_ : Rect{0, 0, screen_.x, screen_.y};
}

void UiSystem::SetSafeArea(Rect area) {
  safeArea_ = area;
  safeAreaSet_ = true;
}

void UiSystem::AddCanvas(Canvas* canvas) {
  for (auto& h : canvases_)
    if (h.get() == canvas) return;
  canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.get() == canvas; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (auto& h : canvases_)
    if (auto* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->wakeSerial() < b->wakeSerial(); });
  return out;
}

void UiSystem::Gather(GameObject* root) {
  nodes_.clear();
  // Depth first, children in order; `end` is filled as subtrees close.
  std::vector<std::pair<GameObject*, int>> stack{{root, -1}};
  std::vector<int> open;
  while (!stack.empty()) {
    auto [obj, parent] = stack.back();
    stack.pop_back();
    while (!open.empty() && open.back() != parent) {
      nodes_[open.back()].end = static_cast<int>(nodes_.size());
      open.pop_back();
    }
    Node n;
    n.obj = obj;
    n.t = &obj->transform();
    n.parent = parent;
    for (auto& c : obj->components()) {
      auto* b = dynamic_cast<UiBehaviour*>(c.get());
      if (!b || !b->enabled()) continue;
      switch (b->uiRole()) {
        case UiRole::Canvas:
          n.canvas = static_cast<Canvas*>(b);
          break;
        case UiRole::Graphic:
          if (!n.graphic) n.graphic = static_cast<Graphic*>(b);
          break;
        case UiRole::CanvasGroup:
          n.group = static_cast<CanvasGroup*>(b);
          break;
        case UiRole::Mask:
          n.mask = true;
          if (auto* m = dynamic_cast<Mask*>(b); m && !m->showMaskGraphic) n.hideOwnGraphic = true;
          break;
        case UiRole::LayoutGroup:
          n.layout = static_cast<LayoutGroup*>(b);
          break;
        case UiRole::ContentSizeFitter:
          n.fitter = static_cast<ContentSizeFitter*>(b);
          break;
        case UiRole::LayoutElement:
          n.element = static_cast<LayoutElement*>(b);
          break;
        case UiRole::Other:
          break;
      }
    }
    int index = static_cast<int>(nodes_.size());
    n.needSizes = n.fitter != nullptr || (parent >= 0 && nodes_[parent].layout != nullptr);
    nodes_.push_back(n);
    open.push_back(index);
    auto& kids = obj->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if ((*it)->activeSelf()) stack.emplace_back(it->get(), index);
  }
  while (!open.empty()) {
    nodes_[open.back()].end = static_cast<int>(nodes_.size());
    open.pop_back();
  }
}

std::vector<LayoutChild> UiSystem::ChildrenOf(int i) const {
  std::vector<LayoutChild> out;
  for (int j = i + 1; j < nodes_[i].end; j = nodes_[j].end) {
    auto& c = nodes_[j];
    if (!c.t->isRect() || (c.element && c.element->ignoreLayout)) continue;
    out.push_back({c.t, {c.sizes[0], c.sizes[1]}});
  }
  return out;
}

void UiSystem::LayoutAxis(int axis) {
  // Sizes of this pass, gathered bottom-up.
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    auto& n = nodes_[i];
    if (!n.needSizes && !n.layout) continue;
    LayoutSizes s;
    if (n.layout) {
      s = n.layout->Measure(axis, ChildrenOf(i), n.t->rect().size());
    } else if (n.graphic) {
      if (auto p = n.graphic->preferredSize()) s = {0, Axis(*p, axis), 0};
    }
    if (auto* e = n.element) {
      float mn = axis == 0 ? e->minWidth : e->minHeight;
      float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
      float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
      if (mn >= 0) s.min = mn;
      if (pr >= 0) s.preferred = pr;
      if (fl >= 0) s.flexible = fl;
    }
    s.preferred = std::max(s.preferred, s.min);
    n.sizes[axis] = s;
  }
  // Sizes set top-down.
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    auto& n = nodes_[i];
    if (n.fitter && n.t->isRect()) {
      auto mode = n.fitter->fit(axis);
      if (mode != ContentSizeFitter::FitMode::Unconstrained) {
        float want = mode == ContentSizeFitter::FitMode::MinSize ? n.sizes[axis].min
                                                                 : n.sizes[axis].preferred;
        Vec2 size = n.t->rect().size();
        (axis == 0 ? size.x : size.y) = want;
        n.t->SetSize(size);
      }
    }
    if (n.layout && n.t->isRect()) {
      auto kids = ChildrenOf(static_cast<int>(i));
      n.layout->Arrange(axis, kids, n.t->rect().size());
    }
  }
}

void UiSystem::EmitGraphic(const Node& n, const Affine& world, Rect rect, float alpha,
                           bool clipped, Rect clip, bool raycast, Bucket& bucket) {
  Graphic* g = n.graphic;
  if (raycast && g->raycastTarget())
    bucket.hits.push_back({g, n.obj, world.Inverse(), rect, clipped, clip});
  if (n.hideOwnGraphic) return;
  Color c = g->color(), tint = g->tint();
  Color col{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
  if (col.a <= 0) return;
  DrawItem d;
  d.graphic = g;
  d.world = world;
  d.localRect = rect;
  d.corners = Corners(world, rect);
  d.bounds = BoundsOf(d.corners);
  if (clipped) {
    Rect in = Intersect(d.bounds, clip);
    if (in.width <= 0 || in.height <= 0) return;
  }
  d.color = col;
  d.clipped = clipped;
  d.clip = clip;
  d.sortingOrder = bucket.order;
  d.material = g->material();
  if (auto* img = dynamic_cast<const Image*>(g)) {
    d.kind = DrawItem::Kind::Image;
    d.sprite = img->sprite();
    d.imageType = img->type();
    d.fillMethod = img->fillMethod();
    d.fillOrigin = img->fillOrigin();
    d.fillAmount = img->fillAmount();
    d.fillClockwise = img->fillClockwise();
    d.fillCenter = img->fillCenter();
    d.preserveAspect = img->preserveAspect();
    if (d.imageType == ImageType::Filled && d.fillAmount <= 0) return;
  } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
    d.kind = DrawItem::Kind::RawImage;
    d.texture = raw->texture();
    d.uvRect = raw->uvRect();
  } else if (auto* text = dynamic_cast<const Text*>(g)) {
    if (text->plainText().empty()) return;
    d.kind = DrawItem::Kind::Text;
    d.runs = text->runs();
    for (auto& r : d.runs) r.color.a *= tint.a * alpha;
    d.fontSize = text->fontSize();
    d.font = text->font();
    d.alignment = text->alignment();
    d.lineSpacing = text->lineSpacing();
    d.wrap = text->horizontalOverflow() == HorizontalWrapMode::Wrap;
    d.truncate = text->verticalOverflow() == VerticalWrapMode::Truncate;
    d.rightToLeft = text->rightToLeft();
  } else {
    return;  // a graphic kind the draw list does not know
  }
  bucket.draw.push_back(std::move(d));
}

void UiSystem::Geometry(int rootBucket) {
  struct State {
    Affine world;
    Vec2 size;
    float alpha;
    bool blocks;
    bool raycaster;
    bool clipped;
    Rect clip;
    int bucket;
  };
  std::vector<State> st(nodes_.size());
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    auto& n = nodes_[i];
    auto& t = *n.t;
    State s;
    if (n.parent < 0) {
      s.world = t.WorldMatrix();
      s.size = t.rect().size();
      s.alpha = 1;
      s.blocks = true;
      s.clipped = false;
      s.bucket = rootBucket;
      s.raycaster = false;
    } else {
      const State& p = st[n.parent];
      s = p;
      Vec2 pos;
      if (t.isRect()) {
        Vec2 amin = t.anchorMin(), amax = t.anchorMax(), pivot = t.pivot();
        Vec2 prMin = nodes_[n.parent].t->isRect() ? Vec2::Scale(p.size, -nodes_[n.parent].t->pivot())
                                                   : Vec2{};
        Vec2 prSize = nodes_[n.parent].t->isRect() ? p.size : Vec2{};
        s.size = t.sizeDelta() + Vec2::Scale(prSize, amax - amin);
        Vec2 anchorRef = amin + Vec2::Scale(amax - amin, pivot);
        pos = prMin + Vec2::Scale(prSize, anchorRef) + t.anchoredPosition();
      } else {
        s.size = {};
        pos = t.localPosition().xy();
      }
      s.world = p.world * LocalMatrix(pos, t.localEulerAngles(), t.localScale());
    }
    if (n.canvas) {
      s.raycaster = false;
      if (auto* r = n.obj->GetComponent<GraphicRaycaster>()) s.raycaster = r->enabled();
      if (n.parent >= 0 && n.canvas->overrideSorting()) {
        buckets_.push_back({n.canvas->sortingOrder(), {}, {}});
        s.bucket = static_cast<int>(buckets_.size()) - 1;
        s.clipped = false;
      }
    }
    if (n.group) {
      s.alpha = (n.group->ignoreParentGroups() ? 1 : s.alpha) * n.group->alpha();
      s.blocks = (n.group->ignoreParentGroups() ? true : s.blocks) && n.group->blocksRaycasts();
    }
    Rect rect = t.isRect() ? Rect{-t.pivot().x * s.size.x, -t.pivot().y * s.size.y, s.size.x,
                                  s.size.y}
                           : Rect{};
    if (n.graphic && t.isRect())
      EmitGraphic(n, s.world, rect, s.alpha, s.clipped, s.clip, s.blocks && s.raycaster,
                  buckets_[s.bucket]);
    if (n.mask && t.isRect()) {
      Rect own = BoundsOf(Corners(s.world, rect));
      s.clip = s.clipped ? Intersect(s.clip, own) : own;
      s.clipped = true;
    }
    st[i] = s;
  }
}

void UiSystem::Layout() {
  ++passes_;
  buckets_.clear();
  for (auto* canvas : RootCanvases()) {
    canvas->FitToScreen();
    Gather(canvas->gameObject());
    bool needsLayout = false;
    for (auto& n : nodes_)
      if (n.layout || n.fitter) {
        needsLayout = true;
        break;
      }
    if (needsLayout) {
      LayoutAxis(0);
      LayoutAxis(1);
    }
    buckets_.push_back({canvas->sortingOrder(), {}, {}});
    Geometry(static_cast<int>(buckets_.size()) - 1);
  }
  std::vector<int> order(buckets_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return buckets_[a].order < buckets_[b].order; });
  draw_.clear();
  hits_.clear();
  for (int b : order) {
    for (auto& d : buckets_[b].draw) draw_.push_back(std::move(d));
    for (auto& h : buckets_[b].hits) hits_.push_back(h);
  }
}

namespace {
bool HitsEntry(Vec2 p, const auto& h) {
  if (h.clipped && !h.clip.Contains(p)) return false;
  Vec3 local = h.inverse.Apply({p.x, p.y, 0});
  return h.rect.Contains(local.xy());
}
}  // namespace

GameObject* UiSystem::Raycast(Vec2 screen) const {
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (HitsEntry(screen, *it)) return it->obj;
  return nullptr;
}

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 screen) const {
  std::vector<GameObject*> out;
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (HitsEntry(screen, *it)) out.push_back(it->obj);
  return out;
}

}  // namespace host::ui
