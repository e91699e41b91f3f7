#include "host/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <typeinfo>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/ui/canvas.h"
#include "host/ui/mesh_effect.h"
#include "host/ui/canvas_group.h"
#include "host/ui/event_system.h"
#include "host/ui/graphic.h"
#include "host/ui/image.h"
#include "host/ui/mask.h"
#include "host/ui/raw_image.h"
#include "host/ui/text.h"

namespace host::ui {
namespace {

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
  float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  auto at = [&m](float x, float y) {
    return Vec2{m.a * x + m.b * y + m.tx, m.c * x + m.d * y + m.ty};
  };
  return {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
}

// The inverse of a 2D map; most interface elements are only scaled and moved.
Affine Inverse2D(const Affine& m) {
  if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) return m.Inverse();
  Affine r;
  r.a = 1 / m.a;
  r.d = 1 / m.d;
  r.tx = -m.tx * r.a;
  r.ty = -m.ty * r.d;
  return r;
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The interface part of a component, or null. The layout pass asks this of
// every component every frame, so the cast is found once per dynamic type
// (its offset is fixed: no virtual bases) and remembered.
struct TypeEntry {
  const std::type_info* type;
  std::ptrdiff_t offset;  // PTRDIFF_MAX: not an interface component
};
std::vector<TypeEntry> typeCache;  // grows by one entry per component type ever seen

UiBehaviour* AsUi(Component* c) {
  auto& cache = typeCache;
  const std::type_info* type = &typeid(*c);
  for (auto& e : cache)
    if (e.type == type)
      return e.offset == PTRDIFF_MAX
                 ? nullptr
                 : reinterpret_cast<UiBehaviour*>(reinterpret_cast<char*>(c) + e.offset);
  auto* ui = dynamic_cast<UiBehaviour*>(c);
  cache.push_back(
      {type, ui ? reinterpret_cast<char*>(ui) - reinterpret_cast<char*>(c) : PTRDIFF_MAX});
  return ui;
}

float Axis(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// Reorders the first n items of v so that slot k holds the item that was in
// slot order[k] (or, inverse, moves each item back to where it came from),
// in place; order is left unchanged. Moves only: the items keep their buffers.
template <class T>
void Permute(std::vector<T>& v, std::vector<std::uint32_t>& order, std::size_t n, bool inverse) {
  if (order.size() < n) return;
  // Follow each cycle once; the top bit of order marks a slot done.
  constexpr std::uint32_t kDone = 0x80000000u;
  for (std::size_t k = 0; k < n; ++k) {
    if (order[k] & kDone) continue;
    if (order[k] == k) {
      order[k] |= kDone;
      continue;
    }
    if (inverse) {
      // Item at slot k goes to slot order[k].
      T carried = std::move(v[k]);
      std::size_t j = k;
      do {
        std::size_t to = order[j];
        order[j] |= kDone;
        std::swap(carried, v[to]);
        j = to;
      } while (j != k);
    } else {
      T held = std::move(v[k]);
      std::size_t j = k;
      for (;;) {
        std::size_t from = order[j];
        order[j] |= kDone;
        if (from == k) {
          v[j] = std::move(held);
          break;
        }
        v[j] = std::move(v[from]);
        j = from;
      }
    }
  }
  for (std::size_t k = 0; k < n; ++k) order[k] &= ~kDone;
}

// A stable sort of the first n items by a key, with no allocation once the
// scratch vectors have grown: std::stable_sort takes a buffer each call.
// order is left holding the permutation (identity when nothing moved).
template <class T, class Key>
void OrderBySorting(std::vector<T>& v, std::size_t n, Key key, std::vector<std::uint32_t>& order) {
  order.resize(std::max(order.size(), n));
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
  bool sorted = true;
  for (std::size_t i = 1; i < n && sorted; ++i) sorted = !(key(v[i]) < key(v[i - 1]));
  if (sorted) return;
  std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n),
            [&](std::uint32_t a, std::uint32_t b) {
              auto ka = key(v[a]), kb = key(v[b]);
              return ka < kb || (ka == kb && a < b);
            });
  Permute(v, order, n, false);
}

}  // namespace

UiSystem& UiSystem::Of(Engine& engine) {
  return engine.Service<UiSystem>();
}

UiSystem* UiSystem::Current() {
  return RunningService<UiSystem>();
}

UiSystem* UiSystem::Existing() {
  return RunningService<UiSystem>(false);
}

UiSystem::UiSystem(Engine& engine)
    : engine_(engine), events_(std::make_unique<EventSystem>(*this)) {
  // The hooks go with the system (it may be removed or replaced before its
  // engine ends). Pointer events hit-test against the layout as it stands
  // when the Input phase begins; the Render phase lays out again only when
  // something changed.
  inputHook_ = engine.AddHook(FrameSlot::Input, [this] {
    if (events_->HasPointerEvents()) LayoutIfNeeded();
    events_->Process();
  });
  renderHook_ = engine.AddHook(FrameSlot::Render, [this] { LayoutIfNeeded(); });
}

UiSystem::~UiSystem() {
  engine_.RemoveHook(inputHook_);
  engine_.RemoveHook(renderHook_);
}

void UiSystem::SetScreenSize(Vec2 size) {
  Vec2 s{std::max(1.0f, size.x), std::max(1.0f, size.y)};
  if (s != screen_) changed_ = true;
  screen_ = s;
}

void UiSystem::SetDesignScreen(Vec2 size) {
  if (size != design_) changed_ = true;
  design_ = size;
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
  changed_ = true;
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.get() == canvas; });
  changed_ = true;
}

bool UiSystem::NeedsLayout() const {
  if (changed_ || seenTrees_.size() != canvases_.size()) return true;
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    auto* c = canvases_[i].get();
    if (!c) return true;
    const GameObject* root = c->gameObject()->root();
    if (seenTrees_[i].root.get() != root || seenTrees_[i].version != root->treeVersion())
      return true;
  }
  for (auto& w : seenSettings_) {
    auto* b = w.component.get();
    if (!b || b->SettingsKey() != w.key) return true;
  }
  return false;
}

bool UiSystem::NeedsRepaint() const {
  for (auto& seen : seenTrees_)
    if (auto* root = seen.root.get(); root && seen.paint != root->paintVersion()) return true;
  return false;
}

bool UiSystem::LayoutIfNeeded() {
  if (!NeedsLayout()) {
    if (NeedsRepaint()) Repaint();
    return false;
  }
  Layout();
  return true;
}

void UiSystem::Watch(UiBehaviour* b) {
  seenSettings_.push_back({b, b->SettingsKey()});
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  CollectRootCanvases(out, false);
  return out;
}

void UiSystem::CollectRootCanvases(std::vector<Canvas*>& out, bool bySortingOrder) const {
  out.clear();
  for (auto& h : canvases_)
    if (auto* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Insertion sort: stable, in place (a layout pass allocates nothing), and
  // there are only a few canvases.
  auto before = [bySortingOrder](const Canvas* a, const Canvas* b) {
    if (bySortingOrder && a->sortingOrder() != b->sortingOrder())
      return a->sortingOrder() < b->sortingOrder();
    return a->wakeSerial() < b->wakeSerial();
  };
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

void UiSystem::Gather(GameObject* root) {
  nodes_.clear();
  // Depth first, children in order; a node's `end` is known once the walk
  // has left its subtree.
  auto& stack = gatherStack_;
  auto& open = openNodes_;
  stack.clear();
  open.clear();
  stack.emplace_back(root, -1);
  while (!stack.empty()) {
    auto [obj, parent] = stack.back();
    stack.pop_back();
    while (!open.empty() && open.back() != parent) {
      nodes_[open.back()].end = static_cast<int>(nodes_.size());
      open.pop_back();
    }
    int index = static_cast<int>(nodes_.size());
    Node& n = nodes_.emplace_back();
    n.obj = obj;
    n.t = &obj->transform();
    n.parent = parent;
    for (auto& c : obj->components()) {
      auto* b = AsUi(c.get());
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
          Watch(b);
          if (auto* m = dynamic_cast<Mask*>(b); m && !m->showMaskGraphic) n.hideOwnGraphic = true;
          break;
        case UiRole::LayoutGroup:
          n.layout = static_cast<LayoutGroup*>(b);
          Watch(b);
          break;
        case UiRole::ContentSizeFitter:
          n.fitter = static_cast<ContentSizeFitter*>(b);
          Watch(b);
          break;
        case UiRole::LayoutElement:
          n.element = static_cast<LayoutElement*>(b);
          Watch(b);
          break;
        case UiRole::MeshEffect:
          if (!n.effect) n.effect = static_cast<const MeshEffect*>(b);
          break;
        case UiRole::Other:
          break;
      }
    }
    n.needSizes = n.fitter != nullptr || (parent >= 0 && nodes_[parent].layout != nullptr);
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

const std::vector<LayoutChild>& UiSystem::ChildrenOf(int i) {
  auto& out = childScratch_;
  out.clear();
  for (int j = i + 1; j < nodes_[i].end; j = nodes_[j].end) {
    auto& c = nodes_[j];
    if (!c.t->isRect() || (c.element && c.element->ignoreLayout)) continue;
    out.push_back({c.t, {sizes_[j][0], sizes_[j][1]}});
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
    sizes_[i][axis] = s;
  }
  // Sizes set top-down.
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    auto& n = nodes_[i];
    if (n.fitter && n.t->isRect()) {
      auto mode = n.fitter->fit(axis);
      if (mode != ContentSizeFitter::FitMode::Unconstrained) {
        float want = mode == ContentSizeFitter::FitMode::MinSize ? sizes_[i][axis].min
                                                                 : sizes_[i][axis].preferred;
        Vec2 size = n.t->rect().size();
        (axis == 0 ? size.x : size.y) = want;
        n.t->SetSize(size);
      }
    }
    if (n.layout && n.t->isRect()) {
      n.layout->Arrange(axis, ChildrenOf(static_cast<int>(i)), n.t->rect().size());
    }
  }
}

void UiSystem::EmitGraphic(const Node& n, const State& s, Rect rect) {
  Graphic* g = n.graphic;
  if (s.blocks && s.raycaster && g->raycastTarget())
    hits_.push_back({g, n.obj, Inverse2D(s.world), rect, s.clipped, s.clip, s.order});
  if (n.hideOwnGraphic) return;
  if (g->color().a * g->tint().a * s.alpha <= 0) return;
  auto kind = g->graphicKind();
  const Image* img = kind == GraphicKind::Image ? static_cast<const Image*>(g) : nullptr;
  const Text* text = kind == GraphicKind::Text ? static_cast<const Text*>(g) : nullptr;
  if (kind == GraphicKind::Other) return;  // a graphic kind the draw list does not know
  if (img && img->type() == ImageType::Filled && img->fillAmount() <= 0) return;
  if (text && text->plainText().empty()) return;
  auto corners = Corners(s.world, rect);
  const Affine& w = s.world;
  Rect bounds;
  if (w.b == 0 && w.c == 0 && w.a > 0 && w.d > 0)  // moved and scaled only
    bounds = {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  else
    bounds = BoundsOf(corners);
  if (s.clipped) {
    Rect in = Intersect(bounds, s.clip);
    if (in.width <= 0 || in.height <= 0) return;
  }
  if (drawCount_ == pool_.size()) pool_.emplace_back();
  DrawItem& d = pool_[drawCount_++];
  d.graphic = g;
  d.world = s.world;
  d.localRect = rect;
  d.corners = corners;
  d.bounds = bounds;
  d.clipped = s.clipped;
  d.clip = s.clip;
  d.sortingOrder = s.order;
  d.material = g->material();
  d.groupAlpha = s.alpha;
  d.effect = n.effect;
  Paint(d);
  if (img) {
    d.kind = DrawItem::Kind::Image;
    d.sprite = img->sprite();
    d.imageType = img->type();
    d.fillMethod = img->fillMethod();
    d.fillOrigin = img->fillOrigin();
    d.fillAmount = img->fillAmount();
    d.fillClockwise = img->fillClockwise();
    d.fillCenter = img->fillCenter();
    d.preserveAspect = img->preserveAspect();
    d.texture.reset();
    d.runs.clear();
    d.runsSource.reset();
  } else if (text) {
    d.kind = DrawItem::Kind::Text;
    d.sprite.reset();
    d.texture.reset();
    d.fontSize = text->fontSize();
    d.font = text->font();
    d.alignment = text->alignment();
    d.lineSpacing = text->lineSpacing();
    d.wrap = text->horizontalOverflow() == HorizontalWrapMode::Wrap;
    d.truncate = text->verticalOverflow() == VerticalWrapMode::Truncate;
    d.rightToLeft = text->rightToLeft();
  } else {
    auto* raw = static_cast<const RawImage*>(g);
    d.kind = DrawItem::Kind::RawImage;
    d.sprite.reset();
    d.texture = raw->texture();
    d.uvRect = raw->uvRect();
    d.runs.clear();
    d.runsSource.reset();
  }
}

void UiSystem::Paint(DrawItem& d) {
  const Graphic* g = d.graphic;
  g->repaintPending_ = false;
  Color c = g->color(), tint = g->tint();
  d.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * d.groupAlpha};
  d.overlays.clear();
  if (d.effect) {
    d.effect->AddOverlays(*g, d.overlays);
    for (auto& q : d.overlays) q.color.a *= d.groupAlpha;
  }
  if (g->graphicKind() != GraphicKind::Text) return;
  // The runs carry the text's colour: copied again only when they changed.
  const auto* text = static_cast<const Text*>(g);
  float alpha = tint.a * d.groupAlpha;
  auto life = text->LifeToken();
  bool same = !d.runsSource.owner_before(life) && !life.owner_before(d.runsSource) &&
              !d.runsSource.expired();
  if (!same || d.runsRevision != text->runsRevision() || d.runsAlpha != alpha) {
    d.runs = text->runs();
    for (auto& r : d.runs) r.color.a *= alpha;
    d.runsSource = std::move(life);
    d.runsRevision = text->runsRevision();
    d.runsAlpha = alpha;
  }
}

void UiSystem::Repaint() {
  ++repaints_;
  for (auto& seen : seenTrees_)
    if (auto* root = seen.root.get()) seen.paint = root->paintVersion();
  for (std::size_t i = 0; i < drawCount_; ++i)
    if (pool_[i].graphic->repaintPending_) Paint(pool_[i]);
}

void UiSystem::Geometry(int rootOrder) {
  states_.resize(nodes_.size());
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
      s.order = rootOrder;
      s.raycaster = false;
    } else {
      const State& p = states_[n.parent];
      const Transform& pt = *nodes_[n.parent].t;
      s = p;
      Vec2 pos;
      if (t.isRect()) {
        Vec2 amin = t.anchorMin(), amax = t.anchorMax(), pivot = t.pivot();
        Vec2 prSize = pt.isRect() ? p.size : Vec2{};
        Vec2 prMin = pt.isRect() ? Vec2::Scale(p.size, -pt.pivot()) : Vec2{};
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
        s.order = n.canvas->sortingOrder();
        s.clipped = false;
      }
    }
    if (n.group) {
      s.alpha = (n.group->ignoreParentGroups() ? 1 : s.alpha) * n.group->alpha();
      s.blocks = (n.group->ignoreParentGroups() ? true : s.blocks) && n.group->blocksRaycasts();
    }
    Rect rect = t.isRect()
                    ? Rect{-t.pivot().x * s.size.x, -t.pivot().y * s.size.y, s.size.x, s.size.y}
                    : Rect{};
    if (n.graphic && t.isRect()) EmitGraphic(n, s, rect);
    if (n.mask && t.isRect()) {
      Rect own = BoundsOf(Corners(s.world, rect));
      s.clip = s.clipped ? Intersect(s.clip, own) : own;
      s.clipped = true;
    }
    states_[i] = s;
  }
}

void UiSystem::Layout() {
  ++passes_;
  // Versions as the pass begins: what the pass itself sets counts as a change,
  // so a layout that needs a second pass to settle gets it next frame.
  changed_ = false;
  seenTrees_.clear();
  for (auto& h : canvases_) {
    const GameObject* root = h ? h->gameObject()->root() : nullptr;
    seenTrees_.push_back({const_cast<GameObject*>(root), root ? root->treeVersion() : 0,
                          root ? root->paintVersion() : 0});
  }
  seenSettings_.clear();
  std::size_t previous = drawCount_;
  // Slots back in the order the last pass filled them, so that each element
  // meets the slot it had (and the text runs it holds) again.
  Permute(pool_, drawOrder_, previous, true);
  drawCount_ = 0;
  hits_.clear();
  auto& roots = rootsScratch_;
  CollectRootCanvases(roots, true);
  for (auto* canvas : roots) {
    if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>()) Watch(scaler);
    canvas->FitToScreen();
    Gather(canvas->gameObject());
    bool needsLayout = false;
    for (auto& n : nodes_)
      if (n.layout || n.fitter) {
        needsLayout = true;
        break;
      }
    if (needsLayout) {
      sizes_.resize(nodes_.size());
      LayoutAxis(0);
      LayoutAxis(1);
    }
    Geometry(canvas->sortingOrder());
  }
  // Canvases that override their sorting may have to move up the list.
  OrderBySorting(
      pool_, drawCount_, [](const DrawItem& d) { return d.sortingOrder; }, drawOrder_);
  OrderBySorting(
      hits_, hits_.size(), [](const HitEntry& h) { return h.order; }, hitOrder_);
  // Items left over from a longer list let go of their resources.
  for (std::size_t i = drawCount_; i < previous && i < pool_.size(); ++i) {
    pool_[i].sprite.reset();
    pool_[i].texture.reset();
    pool_[i].material.reset();
    pool_[i].runs.clear();
    pool_[i].graphic = nullptr;
    pool_[i].effect = nullptr;
    pool_[i].runsSource.reset();
  }
}

namespace {
bool HitsEntry(Vec2 p, const auto& h) {
  if (h.clipped && !h.clip.Contains(p)) return false;
  const Affine& m = h.inverse;
  return h.rect.Contains({m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty});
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
