#include "host/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "host/engine.h"
#include "host/game_object.h"
#include "host/ui/canvas.h"
#include "host/ui/canvas_group.h"
#include "host/ui/event_system.h"
#include "host/ui/graphic.h"
#include "host/ui/image.h"
#include "host/ui/mask.h"
#include "host/ui/mesh_effect.h"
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

// An item no longer drawn lets go of what it holds.
void Release(DrawItem& d) {
  d.sprite.reset();
  d.texture.reset();
  d.material.reset();
  d.runs.clear();
  d.graphic = nullptr;
  d.effect = nullptr;
  d.runsSource.reset();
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
bool OrderBySorting(std::vector<T>& v, std::size_t n, Key key, std::vector<std::uint32_t>& order) {
  order.resize(std::max(order.size(), n));
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
  bool sorted = true;
  for (std::size_t i = 1; i < n && sorted; ++i) sorted = !(key(v[i]) < key(v[i - 1]));
  if (sorted) return true;
  std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n),
            [&](std::uint32_t a, std::uint32_t b) {
              auto ka = key(v[a]), kb = key(v[b]);
              return ka < kb || (ka == kb && a < b);
            });
  Permute(v, order, n, false);
  return false;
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
  if (!LayoutChangedParts()) Layout();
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

void UiSystem::Gather(GameObject* root, int parent, std::vector<Node>& out, int base) {
  // Depth first, children in order; a node's `end` is known once the walk
  // has left its subtree.
  auto& nodes = tree_->nodes;
  auto at = [&](int i) -> Node& { return i >= base ? out[i - base] : nodes[i]; };
  auto& stack = gatherStack_;
  auto& open = openNodes_;
  stack.clear();
  open.clear();
  stack.emplace_back(root, parent);
  auto next = [&] { return base + static_cast<int>(out.size()); };
  while (!stack.empty()) {
    auto [obj, up] = stack.back();
    stack.pop_back();
    while (!open.empty() && open.back() != up) {
      at(open.back()).end = next();
      open.pop_back();
    }
    int index = next();
    Node& n = out.emplace_back();
    obj->ClearLayoutMarks();
    n.obj = obj;
    n.t = &obj->transform();
    n.parent = up;
    NodeParts parts;
    bool hasParts = false;
    for (auto& c : obj->components()) {
      auto* b = ComponentCast<UiBehaviour>(c.get());
      if (!b || !b->enabled()) continue;
      switch (b->uiRole()) {
        case UiRole::Canvas:
          parts.canvas = static_cast<Canvas*>(b);
          hasParts = true;
          break;
        case UiRole::Graphic:
          if (!n.graphic) n.graphic = static_cast<Graphic*>(b);
          break;
        case UiRole::CanvasGroup:
          parts.group = static_cast<CanvasGroup*>(b);
          hasParts = true;
          break;
        case UiRole::Mask:
          n.mask = true;
          parts.maskComponent = b;
          hasParts = true;
          if (auto* m = ComponentCast<Mask>(b); m && !m->showMaskGraphic) n.hideOwnGraphic = true;
          break;
        case UiRole::LayoutGroup:
          parts.layout = static_cast<LayoutGroup*>(b);
          hasParts = true;
          break;
        case UiRole::ContentSizeFitter:
          parts.fitter = static_cast<ContentSizeFitter*>(b);
          hasParts = true;
          break;
        case UiRole::LayoutElement:
          parts.element = static_cast<LayoutElement*>(b);
          hasParts = true;
          break;
        case UiRole::MeshEffect:
          if (!parts.effect) parts.effect = static_cast<const MeshEffect*>(b);
          hasParts = true;
          break;
        case UiRole::Other:
          break;
      }
    }
    if (hasParts) {
      n.parts = static_cast<int>(tree_->parts.size());
      tree_->parts.push_back(parts);
      n.laysOut = parts.layout || parts.fitter;
      n.watched = n.laysOut || parts.element || parts.maskComponent;
    }
    n.needSizes = parts.fitter != nullptr || (up >= 0 && PartsOf(at(up)).layout != nullptr);
    open.push_back(index);
    auto& kids = obj->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if ((*it)->activeSelf()) stack.emplace_back(it->get(), index);
  }
  while (!open.empty()) {
    at(open.back()).end = next();
    open.pop_back();
  }
}

const std::vector<LayoutChild>& UiSystem::ChildrenOf(int i) {
  auto& nodes = tree_->nodes;
  auto& sizes = tree_->sizes;
  auto& out = childScratch_;
  out.clear();
  for (int j = i + 1; j < nodes[i].end; j = nodes[j].end) {
    auto& c = nodes[j];
    if (!c.t->isRect()) continue;
    if (auto* e = PartsOf(c).element; e && e->ignoreLayout) continue;
    out.push_back({c.t, {sizes[j][0], sizes[j][1]}});
  }
  return out;
}

void UiSystem::LayoutAxis(int axis, int from, int to) {
  auto& nodes = tree_->nodes;
  auto& sizes = tree_->sizes;
  // Sizes of this pass, gathered bottom-up.
  for (int i = to - 1; i >= from; --i) {
    auto& n = nodes[i];
    const NodeParts& parts = PartsOf(n);
    if (!n.needSizes && !parts.layout) continue;
    LayoutSizes s;
    if (parts.layout) {
      s = parts.layout->Measure(axis, ChildrenOf(i), n.t->rect().size());
    } else if (n.graphic) {
      if (auto p = n.graphic->preferredSize()) s = {0, Axis(*p, axis), 0};
    }
    if (auto* e = parts.element) {
      float mn = axis == 0 ? e->minWidth : e->minHeight;
      float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
      float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
      if (mn >= 0) s.min = mn;
      if (pr >= 0) s.preferred = pr;
      if (fl >= 0) s.flexible = fl;
    }
    s.preferred = std::max(s.preferred, s.min);
    sizes[i][axis] = s;
  }
  // Sizes set top-down.
  for (int i = from; i < to; ++i) {
    auto& n = nodes[i];
    if (!n.laysOut) continue;
    const NodeParts& parts = PartsOf(n);
    if (parts.fitter && n.t->isRect()) {
      auto mode = parts.fitter->fit(axis);
      if (mode != ContentSizeFitter::FitMode::Unconstrained) {
        float want = mode == ContentSizeFitter::FitMode::MinSize ? sizes[i][axis].min
                                                                 : sizes[i][axis].preferred;
        Vec2 size = n.t->rect().size();
        (axis == 0 ? size.x : size.y) = want;
        n.t->SetSize(size);
      }
    }
    if (parts.layout && n.t->isRect())
      parts.layout->Arrange(axis, ChildrenOf(i), n.t->rect().size());
  }
}

DrawList::Slot UiSystem::NewItem() {
  if (spare_.empty()) return std::make_unique<DrawItem>();
  auto item = std::move(spare_.back());
  spare_.pop_back();
  return item;
}

DrawItem& UiSystem::NextItem() {
  if (emitAt_ >= emitEnd_) return *spillItems_.emplace_back(NewItem());
  if (emitAt_ == pool_.size()) pool_.push_back(NewItem());
  return *pool_[emitAt_++];
}

void UiSystem::AddHit(const HitEntry& h) {
  if (hitAt_ >= hitEnd_) {
    spillHits_.push_back(h);
    return;
  }
  if (hitAt_ == hits_.size())
    hits_.push_back(h);
  else
    hits_[hitAt_] = h;
  ++hitAt_;
}

void UiSystem::EmitGraphic(const Node& n, const State& s, Rect rect) {
  Graphic* g = n.graphic;
  if (s.blocks && s.raycaster && g->raycastTarget())
    AddHit({g, n.obj, Inverse2D(s.world), rect, s.clipped, s.clip, s.order});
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
  DrawItem& d = NextItem();
  d.graphic = g;
  g->drawnAs_ = &d;
  if (g->drawnBy_ != this) g->drawnBy_ = this;
  d.world = s.world;
  d.localRect = rect;
  d.corners = corners;
  d.bounds = bounds;
  d.clipped = s.clipped;
  d.clip = s.clip;
  d.sortingOrder = s.order;
  if (d.material != g->material()) d.material = g->material();
  d.groupAlpha = s.alpha;
  d.effect = PartsOf(n).effect;
  Paint(d);
  if (img) {
    d.kind = DrawItem::Kind::Image;
    if (d.sprite != img->sprite()) d.sprite = img->sprite();
    d.shape = {img->type(),          img->fillMethod(), img->fillOrigin(),    img->fillAmount(),
               img->fillClockwise(), img->fillCenter(), img->preserveAspect()};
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
    if (d.texture != raw->texture()) d.texture = raw->texture();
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
  PaintQueued();
}

// The items of the graphics queued take their colours again; those no longer
// drawn take them when they are drawn again.
void UiSystem::PaintQueued() {
  for (auto& queued : repaintQueue_) {
    const Graphic* g = queued.get();
    if (g && g->repaintPending_ && g->drawnBy_ == this && g->drawnAs_->graphic == g)
      Paint(*g->drawnAs_);
  }
  repaintQueue_.clear();
}

void UiSystem::Geometry(int rootOrder, int from, int to) {
  auto& nodes_ = tree_->nodes;
  auto& states_ = tree_->states;
  for (int i = from; i < to; ++i) {
    auto& n = nodes_[i];
    auto& t = *n.t;
    n.itemAt = static_cast<std::uint32_t>(emitAt_ + spillItems_.size() - tree_->itemBase);
    n.hitAt = static_cast<std::uint32_t>(hitAt_ + spillHits_.size() - tree_->hitBase);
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
    if (n.parts >= 0) {
      const NodeParts& parts = PartsOf(n);
      if (Canvas* canvas = parts.canvas) {
        s.raycaster = false;
        if (auto* r = n.obj->GetComponent<GraphicRaycaster>()) s.raycaster = r->enabled();
        if (n.parent >= 0 && canvas->overrideSorting()) {
          s.order = canvas->sortingOrder();
          s.clipped = false;
        }
      }
      if (CanvasGroup* group = parts.group) {
        s.alpha = (group->ignoreParentGroups() ? 1 : s.alpha) * group->alpha();
        s.blocks = (group->ignoreParentGroups() ? true : s.blocks) && group->blocksRaycasts();
      }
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
  repaintQueue_.clear();  // every item drawn takes its colours below
  // Versions as the pass begins: what the pass itself sets counts as a change,
  // so a layout that needs a second pass to settle gets it next frame.
  changed_ = false;
  seenTrees_.clear();
  for (auto& h : canvases_) {
    const GameObject* root = h ? h->gameObject()->root() : nullptr;
    seenTrees_.push_back({const_cast<GameObject*>(root), root ? root->treeVersion() : 0,
                          root ? root->paintVersion() : 0});
  }
  std::size_t previous = drawCount_;
  // Slots back in the order the last pass filled them, so that each element
  // meets the slot it had (and the text runs it holds) again.
  Permute(pool_, drawOrder_, previous, true);
  emitAt_ = hitAt_ = 0;
  emitEnd_ = hitEnd_ = SIZE_MAX;
  auto& roots = rootsScratch_;
  CollectRootCanvases(roots, true);
  if (trees_.size() < roots.size()) trees_.resize(roots.size());
  treeCount_ = roots.size();
  for (std::size_t k = 0; k < roots.size(); ++k) {
    Canvas* canvas = roots[k];
    tree_ = &trees_[k];
    Tree& tree = *tree_;
    tree.canvas = canvas;
    tree.itemBase = static_cast<std::uint32_t>(emitAt_);
    tree.hitBase = static_cast<std::uint32_t>(hitAt_);
    canvas->FitToScreen();
    tree.nodes.clear();
    tree.parts.clear();
    Gather(canvas->gameObject(), -1, tree.nodes, 0);
    const int count = static_cast<int>(tree.nodes.size());
    tree.states.resize(tree.nodes.size());
    tree.sizes.resize(tree.nodes.size());
    bool needsLayout = false;
    for (auto& n : tree.nodes)
      if (n.laysOut) {
        needsLayout = true;
        break;
      }
    if (needsLayout) {
      LayoutAxis(0, 0, count);
      LayoutAxis(1, 0, count);
    }
    Geometry(canvas->sortingOrder(), 0, count);
    tree.itemCount = static_cast<std::uint32_t>(emitAt_ - tree.itemBase);
    tree.hitCount = static_cast<std::uint32_t>(hitAt_ - tree.hitBase);
  }
  for (std::size_t k = treeCount_; k < trees_.size(); ++k) trees_[k].canvas = nullptr;
  nodesLaidOut_ = 0;
  for (std::size_t k = 0; k < treeCount_; ++k)
    nodesLaidOut_ += static_cast<std::int64_t>(trees_[k].nodes.size());
  tree_ = nullptr;
  drawCount_ = emitAt_;
  hits_.resize(hitAt_);
  RewatchSettings();
  // Canvases that override their sorting may have to move up the list.
  bool itemsInPlace = OrderBySorting(
      pool_, drawCount_, [](const DrawList::Slot& d) { return d->sortingOrder; }, drawOrder_);
  bool hitsInPlace = OrderBySorting(
      hits_, hits_.size(), [](const HitEntry& h) { return h.order; }, hitOrder_);
  inPlace_ = itemsInPlace && hitsInPlace;
  // Items left over from a longer list let go of their resources.
  for (std::size_t i = drawCount_; i < previous && i < pool_.size(); ++i) Release(*pool_[i]);
}

void UiSystem::RewatchSettings() {
  seenSettings_.clear();
  for (std::size_t k = 0; k < treeCount_; ++k) {
    const Tree& tree = trees_[k];
    if (auto* scaler = tree.canvas->gameObject()->GetComponent<CanvasScaler>()) Watch(scaler);
    for (const Node& n : tree.nodes) {
      if (!n.watched) continue;
      const NodeParts& parts = tree.parts[static_cast<std::size_t>(n.parts)];
      if (parts.maskComponent) Watch(parts.maskComponent);
      if (parts.layout) Watch(parts.layout);
      if (parts.fitter) Watch(parts.fitter);
      if (parts.element) Watch(parts.element);
    }
  }
}

// Notes what to redo below node i: a node that changed itself (its whole
// subtree), and where the shown children of a node are no longer those it had,
// the run of children between those kept at either end.
void UiSystem::FindChanged(int i) {
  auto& nodes = tree_->nodes;
  GameObject* obj = nodes[i].obj;
  const auto marks = obj->layoutMarks();
  if (marks == 0) return;
  const int end = nodes[i].end;
  if (marks == GameObject::kMovedHere) {
    // Only its transform changed, nothing below it: the same nodes placed again.
    obj->ClearLayoutMarks();
    redo_.push_back({i, end, nodes[i].parent, 0, 0, true});
    return;
  }
  if (marks & (GameObject::kChangedHere | GameObject::kMovedHere)) {
    redo_.push_back({i, end, nodes[i].parent, static_cast<std::uint32_t>(redoObjects_.size()), 1});
    redoObjects_.push_back(obj);
    return;
  }
  obj->ClearLayoutMarks();
  int j = i + 1;
  if (!(marks & GameObject::kChildrenChanged)) {
    // The same children as at the last pass: only look into those marked.
    for (; j < end; j = nodes[j].end)
      if (nodes[j].obj->layoutMarks() != 0) FindChanged(j);
    return;
  }
  // The children as they were (blocks of nodes) and as they are, matched in
  // order: runs of blocks that went and objects that came are redone, the
  // blocks kept are looked into. One that changed places goes where it was
  // and comes where it is.
  auto& starts = blockScratch_;
  auto& kids = kidScratch_;
  auto& olds = oldScratch_;
  auto& news = newScratch_;
  auto& moved = movedScratch_;
  starts.clear();
  kids.clear();
  moved.clear();
  for (j = i + 1; j < end; j = nodes[j].end) starts.push_back(j);
  for (auto& child : obj->children())
    if (child->activeSelf()) kids.push_back(child.get());
  const std::size_t was = starts.size(), now = kids.size();
  auto oldObj = [&](std::size_t k) { return nodes[starts[k]].obj; };
  // The children kept in place at either end (most changes take out, add or
  // move one child) are looked into; only the run between is matched.
  const std::size_t keptFrom = keptStack_.size();
  auto keep = [&](std::size_t k) {
    if (oldObj(k)->layoutMarks() != 0) keptStack_.push_back(starts[k]);
  };
  std::size_t first = 0;
  while (first < was && first < now && oldObj(first) == kids[first]) keep(first++);
  std::size_t wasEnd = was, nowEnd = now;
  while (wasEnd > first && nowEnd > first && oldObj(wasEnd - 1) == kids[nowEnd - 1]) {
    keep(wasEnd - 1);
    --wasEnd;
    --nowEnd;
  }
  olds.clear();
  for (std::size_t k = first; k < wasEnd; ++k) olds.push_back(oldObj(k));
  news.assign(kids.begin() + static_cast<std::ptrdiff_t>(first),
              kids.begin() + static_cast<std::ptrdiff_t>(nowEnd));
  std::sort(olds.begin(), olds.end());
  std::sort(news.begin(), news.end());
  auto in = [](const std::vector<GameObject*>& sorted, GameObject* o) {
    return std::binary_search(sorted.begin(), sorted.end(), o);
  };
  auto isMoved = [&](GameObject* o) {
    return std::find(moved.begin(), moved.end(), o) != moved.end();
  };
  std::size_t a = first, b = first;
  auto kept = [&] { return a < wasEnd && b < nowEnd && oldObj(a) == kids[b] && !isMoved(kids[b]); };
  while (a < wasEnd || b < nowEnd) {
    if (kept()) {
      keptStack_.push_back(starts[a]);
      ++a;
      ++b;
      continue;
    }
    RedoRange run{a < was ? starts[a] : end, 0, i, static_cast<std::uint32_t>(redoObjects_.size()),
                  0};
    while ((a < wasEnd || b < nowEnd) && !kept()) {
      if (a < wasEnd && !in(news, oldObj(a))) {
        ++a;
      } else if (b < nowEnd && (!in(olds, kids[b]) || isMoved(kids[b]))) {
        redoObjects_.push_back(kids[b]);
        ++b;
      } else if (a < wasEnd) {
        moved.push_back(oldObj(a));
        ++a;
      } else {
        redoObjects_.push_back(kids[b]);
        ++b;
      }
    }
    run.end = a < was ? starts[a] : end;
    run.objectCount = static_cast<std::uint32_t>(redoObjects_.size() - run.objectsFrom);
    redo_.push_back(run);
  }
  const std::size_t keptTo = keptStack_.size();
  for (std::size_t k = keptFrom; k < keptTo; ++k) FindChanged(keptStack_[k]);
  keptStack_.resize(keptFrom);
}

// Gathers, lays out and places again the nodes [first, end) of the current
// tree, which become the subtrees of the objects noted, and puts their draw
// items and hit entries where the old ones were.
void UiSystem::Redo(const RedoRange& range) {
  Tree& tree = *tree_;
  auto& nodes = tree.nodes;
  const int i = range.first;
  const int oldEnd = range.end;
  const int parent = range.parent;
  const int count = static_cast<int>(nodes.size());
  const std::size_t itemFrom = tree.itemBase + (i < count ? nodes[i].itemAt : tree.itemCount);
  const std::size_t itemTo =
      tree.itemBase + (oldEnd < count ? nodes[oldEnd].itemAt : tree.itemCount);
  const std::size_t hitFrom = tree.hitBase + (i < count ? nodes[i].hitAt : tree.hitCount);
  const std::size_t hitTo = tree.hitBase + (oldEnd < count ? nodes[oldEnd].hitAt : tree.hitCount);

  int newEnd = oldEnd;
  if (!range.kept) {
    // The settings watched change only where the nodes redone had or have
    // layout components or masks.
    for (int k = i; k < oldEnd && !rewatch_; ++k) rewatch_ = nodes[k].watched;
    gathered_.clear();
    for (std::uint32_t k = 0; k < range.objectCount; ++k)
      Gather(redoObjects_[range.objectsFrom + k], parent, gathered_, i);
    for (const Node& n : gathered_) rewatch_ = rewatch_ || n.watched;
    newEnd = i + static_cast<int>(gathered_.size());
    const int shift = newEnd - oldEnd;
    auto splice = [&](auto& v, auto fill) {
      using T = typename std::decay_t<decltype(v)>::value_type;
      if (shift > 0) v.insert(v.begin() + oldEnd, static_cast<std::size_t>(shift), T{});
      if (shift < 0) v.erase(v.begin() + newEnd, v.begin() + oldEnd);
      fill(v);
    };
    splice(nodes, [&](auto& v) { std::move(gathered_.begin(), gathered_.end(), v.begin() + i); });
    splice(tree.states, [](auto&) {});
    splice(tree.sizes, [](auto&) {});
    if (shift != 0) {
      for (int p = parent; p >= 0; p = nodes[p].parent) nodes[p].end += shift;
      for (std::size_t k = static_cast<std::size_t>(newEnd); k < nodes.size(); ++k) {
        nodes[k].end += shift;
        if (nodes[k].parent >= oldEnd) nodes[k].parent += shift;
      }
    }
  }
  nodesLaidOut_ += newEnd - i;
  bool needsLayout = false;
  for (int k = i; k < newEnd && !needsLayout; ++k) needsLayout = nodes[k].laysOut;
  if (needsLayout) {
    LayoutAxis(0, i, newEnd);
    LayoutAxis(1, i, newEnd);
  }

  emitAt_ = itemFrom;
  emitEnd_ = itemTo;
  hitAt_ = hitFrom;
  hitEnd_ = hitTo;
  spillItems_.clear();
  spillHits_.clear();
  Geometry(tree.canvas->sortingOrder(), i, newEnd);
  const auto items = static_cast<std::ptrdiff_t>(emitAt_ - itemFrom + spillItems_.size()) -
                     static_cast<std::ptrdiff_t>(itemTo - itemFrom);
  const auto hits = static_cast<std::ptrdiff_t>(hitAt_ - hitFrom + spillHits_.size()) -
                    static_cast<std::ptrdiff_t>(hitTo - hitFrom);
  if (emitAt_ < itemTo) {
    // Items no longer drawn let go of what they hold and wait to be reused.
    for (std::size_t k = emitAt_; k < itemTo; ++k) {
      Release(*pool_[k]);
      spare_.push_back(std::move(pool_[k]));
    }
    pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(emitAt_),
                pool_.begin() + static_cast<std::ptrdiff_t>(itemTo));
  }
  if (!spillItems_.empty()) {
    pool_.insert(pool_.begin() + static_cast<std::ptrdiff_t>(itemTo),
                 std::make_move_iterator(spillItems_.begin()),
                 std::make_move_iterator(spillItems_.end()));
    spillItems_.clear();
  }
  if (hitAt_ < hitTo)
    hits_.erase(hits_.begin() + static_cast<std::ptrdiff_t>(hitAt_),
                hits_.begin() + static_cast<std::ptrdiff_t>(hitTo));
  if (!spillHits_.empty()) {
    hits_.insert(hits_.begin() + static_cast<std::ptrdiff_t>(hitTo), spillHits_.begin(),
                 spillHits_.end());
    spillHits_.clear();
  }
  if (items != 0 || hits != 0) {
    for (std::size_t k = static_cast<std::size_t>(newEnd); k < nodes.size(); ++k) {
      nodes[k].itemAt = static_cast<std::uint32_t>(nodes[k].itemAt + items);
      nodes[k].hitAt = static_cast<std::uint32_t>(nodes[k].hitAt + hits);
    }
    tree.itemCount = static_cast<std::uint32_t>(tree.itemCount + items);
    tree.hitCount = static_cast<std::uint32_t>(tree.hitCount + hits);
    for (Tree* t = tree_ + 1; t < trees_.data() + treeCount_; ++t) {
      t->itemBase = static_cast<std::uint32_t>(t->itemBase + items);
      t->hitBase = static_cast<std::uint32_t>(t->hitBase + hits);
    }
    drawCount_ = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(drawCount_) + items);
  }
}

bool UiSystem::LayoutChangedParts() {
  if (changed_ || !inPlace_ || seenTrees_.size() != canvases_.size()) return false;
  // A setting written without a setter counts as a change of its object.
  rewatch_ = false;
  for (auto& w : seenSettings_) {
    auto* b = w.component.get();
    if (!b) return false;
    if (b->SettingsKey() != w.key) {
      if (b->gameObject() == nullptr) return false;
      b->gameObject()->MarkTreeChanged();
      w.key = b->SettingsKey();
    }
  }
  auto& roots = rootsScratch_;
  CollectRootCanvases(roots, true);
  if (roots.size() != treeCount_) return false;
  for (std::size_t k = 0; k < treeCount_; ++k) {
    const Tree& tree = trees_[k];
    if (roots[k] != tree.canvas || tree.nodes.empty()) return false;
    // The parts of nodes redone since the last whole pass pile up: a whole
    // pass now and then starts them again.
    if (tree.parts.size() > 2 * tree.nodes.size() + 256) return false;
    const Node& root = tree.nodes[0];
    // The canvas itself changed (its size, sorting, scaler) or moved.
    if (root.obj->layoutMarks() & (GameObject::kChangedHere | GameObject::kMovedHere)) return false;
    const Affine w = root.t->WorldMatrix(), &was = tree.states[0].world;
    if (w.a != was.a || w.b != was.b || w.c != was.c || w.d != was.d || w.tx != was.tx ||
        w.ty != was.ty || w.sz != was.sz)
      return false;
  }
  ++passes_;
  nodesLaidOut_ = 0;
  for (std::size_t k = 0; k < seenTrees_.size(); ++k) {
    const GameObject* root = canvases_[k] ? canvases_[k]->gameObject()->root() : nullptr;
    seenTrees_[k] = {const_cast<GameObject*>(root), root ? root->treeVersion() : 0,
                     root ? root->paintVersion() : 0};
  }
  for (std::size_t k = 0; k < treeCount_; ++k) {
    tree_ = &trees_[k];
    auto& nodes = tree_->nodes;
    redo_.clear();
    redoObjects_.clear();
    FindChanged(0);
    // What a layout group places, or a fitter sizes from what it holds, takes
    // the layout above it along: redone whole from the topmost such ancestor.
    // Ranges mostly share their parents (the sparks of an effect, the tiles of
    // the tray): the last parent's answer is kept.
    int lastParent = -2, lastTop = -1;
    for (auto& r : redo_) {
      if (r.parent != lastParent) {
        lastParent = r.parent;
        lastTop = -1;
        for (int p = r.parent; p >= 0; p = nodes[p].parent)
          if (nodes[p].laysOut) lastTop = p;
      }
      const int top = lastTop;
      if (top >= 0) {
        r = {top, nodes[top].end, nodes[top].parent,
             static_cast<std::uint32_t>(redoObjects_.size()), 1};
        redoObjects_.push_back(nodes[top].obj);
      }
    }
    // In order, and a range inside another dropped (redoing that one gathers
    // it too). Where several start at one node, those that only insert come
    // first, the innermost first, so that done last to first each insertion
    // goes in front of what is done before it.
    std::sort(redo_.begin(), redo_.end(), [](const RedoRange& a, const RedoRange& b) {
      if (a.first != b.first) return a.first < b.first;
      const bool aInserts = a.end == a.first, bInserts = b.end == b.first;
      if (aInserts != bInserts) return aInserts;
      return aInserts ? a.parent > b.parent : a.end > b.end;
    });
    // Siblings side by side that only moved (the sparks of one effect, the
    // tiles of the tray) are placed again in one go.
    int covered = -1;
    RedoRange* lastKept = nullptr;
    for (auto& r : redo_) {
      if (r.first < covered) {
        r.parent = -2;
        continue;
      }
      covered = std::max(covered, r.end);
      if (r.kept && lastKept && lastKept->end == r.first && lastKept->parent == r.parent) {
        lastKept->end = r.end;
        r.parent = -2;
        continue;
      }
      lastKept = r.kept ? &r : nullptr;
    }
    // Last first, so that the indices of those before stay valid.
    for (auto it = redo_.rbegin(); it != redo_.rend(); ++it)
      if (it->parent != -2) Redo(*it);
  }
  tree_ = nullptr;
  emitEnd_ = hitEnd_ = SIZE_MAX;
  if (rewatch_) RewatchSettings();
  // Colours changed along with the layout: the items redone took them, and
  // those kept take them now. The queue empties every pass, also when only
  // graphics shown or hidden queued themselves.
  PaintQueued();
  return true;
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
