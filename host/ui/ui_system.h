#pragma once
// The interface state of one engine: the screen, the canvases, the event
// system and the results of the last layout pass (draw list, hit list).
// A service of the engine, made on first use; it runs in two frame slots:
//   Input   queued key and pointer events are applied (EventSystem);
//   Render  the layout pass rebuilds the draw list when anything it reads
//           changed since the last pass (before any Render hook added by a
//           backend, which draws it).
// It goes with its engine.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/handle.h"
#include "host/math.h"
#include "host/transform.h"
#include "host/ui/draw_list.h"
#include "host/ui/event_system.h"
#include "host/ui/layout_group.h"
#include "host/ui/text_measurer.h"

namespace host {
class Engine;
class GameObject;
}  // namespace host

namespace host::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class EventSystem;
class Graphic;
class LayoutElement;
class LayoutGroup;
class UiBehaviour;

// Trackable: the graphics it drew hold weak handles to it.
class UiSystem : public Trackable {
 public:
  static UiSystem& Of(Engine& engine);
  // The running engine's, made on first use; null without an engine.
  static UiSystem* Current();
  // The running engine's if it has been made.
  static UiSystem* Existing();

  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Engine& engine() const { return engine_; }
  EventSystem& events() { return *events_; }

  // Screen size in pixels (720 x 1280 unless set) and the safe area in
  // pixels, origin bottom left (the whole screen unless set).
  Vec2 screenSize() const { return screen_; }
  void SetScreenSize(Vec2 size);
  // The screen the interface was laid out for (none unless set): scaling
  // canvases keep that screen's picture whole on a screen of another shape
  // and show more along the longer side (CanvasScaler::ComputeScale).
  Vec2 designScreen() const { return design_; }
  void SetDesignScreen(Vec2 size);
  Rect safeArea() const;
  void SetSafeArea(Rect area);
  void ResetSafeArea() { safeAreaSet_ = false; }
  float dpi() const { return dpi_; }
  void SetDpi(float dpi) { dpi_ = dpi; }
  // How texts are measured (null: estimated); the installer keeps it alive
  // and removes it before it goes.
  TextMeasurer* textMeasurer() const { return textMeasurer_; }
  void SetTextMeasurer(TextMeasurer* measurer) { textMeasurer_ = measurer; }

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Active root canvases in wake order.
  std::vector<Canvas*> RootCanvases() const;
  int NextCanvasSerial() { return nextSerial_++; }

  // The layout pass over every canvas: root canvases fit the screen, layout
  // groups and fitters size and place, then world rectangles, the draw list
  // and the hit list are rebuilt.
  void Layout();
  // Whether anything the pass reads changed since the last one: a canvas
  // came or went, the screen was resized, a tree holding a canvas changed
  // (GameObject::treeVersion), or a layout setting was written.
  bool NeedsLayout() const;
  // Whether only colours changed since the last pass (GameObject::paintVersion):
  // the draw list takes them without laying out.
  bool NeedsRepaint() const;
  // A pass when NeedsLayout(), true when it ran; else the draw list takes new
  // colours when NeedsRepaint(). The pass redoes only the subtrees that
  // changed (and the layout groups and fitters above them) when it can tell
  // them apart, and keeps the items of the rest in their places.
  bool LayoutIfNeeded();
  DrawList drawList() const { return {pool_.data(), drawCount_}; }
  std::int64_t layoutPasses() const { return passes_; }
  // Nodes the last pass gathered and placed: every node of every canvas when
  // it laid out everything, else those of the subtrees that changed.
  std::int64_t nodesLaidOut() const { return nodesLaidOut_; }
  std::int64_t repaints() const { return repaints_; }

  // A graphic this system drew whose colours changed: the next pass (or
  // repaint) paints its item again.
  void QueueRepaint(Graphic* g) { repaintQueue_.emplace_back(g); }

  // Against the last layout pass: the object of the topmost raycast target
  // at a screen point, or null; every target there, topmost first.
  GameObject* Raycast(Vec2 screen) const;
  std::vector<GameObject*> RaycastAll(Vec2 screen) const;

 private:
  // The components few nodes have, kept out of the node list so that it
  // stays small to walk and to move.
  struct NodeParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    const MeshEffect* effect = nullptr;
    UiBehaviour* maskComponent = nullptr;
  };
  struct Node {
    GameObject* obj = nullptr;
    Transform* t = nullptr;
    Graphic* graphic = nullptr;
    int parent = -1;
    int end = 0;  // one past the last node of its subtree
    // Where its draw items and hit entries begin, from its tree's first.
    std::uint32_t itemAt = 0, hitAt = 0;
    int parts = -1;  // its entry in the tree's parts, if it has any
    bool mask = false;
    bool hideOwnGraphic = false;
    bool needSizes = false;
    bool laysOut = false;  // a layout group or a size fitter
    bool watched = false;  // settings watched: a layout component or a mask
  };
  struct HitEntry {
    Graphic* graphic;
    GameObject* obj;
    Affine inverse;
    Rect rect;
    bool clipped;
    Rect clip;
    int order;
  };
  struct State {
    Affine world;
    Vec2 size;
    float alpha;
    bool blocks;
    bool raycaster;
    bool clipped;
    Rect clip;
    int order;
  };

  // What the last pass built for one root canvas, kept so that the next pass
  // redoes only the subtrees that changed: the tree in depth-first order, each
  // node's placement, and where its items sit in the draw and hit lists.
  struct Tree {
    Canvas* canvas = nullptr;
    std::vector<Node> nodes;
    std::vector<State> states;
    std::vector<std::array<LayoutSizes, 2>> sizes;
    std::vector<NodeParts> parts;  // also of nodes gone since the last whole pass
    std::uint32_t itemBase = 0, itemCount = 0, hitBase = 0, hitCount = 0;
  };

  const NodeParts& PartsOf(const Node& n) const {
    static constexpr NodeParts kNone{};
    return n.parts < 0 ? kNone : tree_->parts[static_cast<std::size_t>(n.parts)];
  }
  void CollectRootCanvases(std::vector<Canvas*>& out, bool bySortingOrder) const;
  // Appends the subtree of root to out, numbering its nodes from base;
  // parent is its parent's index in the tree (-1: the canvas).
  void Gather(GameObject* root, int parent, std::vector<Node>& out, int base);
  // Sizes and places nodes [from, to) of the current tree (a subtree).
  void LayoutAxis(int axis, int from, int to);
  void Geometry(int order, int from, int to);
  const std::vector<LayoutChild>& ChildrenOf(int i);
  // The pass over only the subtrees that changed; false when it cannot tell
  // them apart (a canvas came or went, the screen changed ...): Layout() then.
  bool LayoutChangedParts();
  // Nodes [first, end) of the current tree to gather again as the subtrees
  // of objectCount objects (from objectsFrom in redoObjects_) under parent,
  // or, kept, to place again as they are (a subtree that only moved).
  struct RedoRange {
    int first, end, parent;
    std::uint32_t objectsFrom, objectCount;
    bool kept = false;
  };
  void FindChanged(int i);
  void Redo(const RedoRange& range);
  void RewatchSettings();
  DrawItem& NextItem();
  DrawList::Slot NewItem();
  void AddHit(const HitEntry& h);
  void EmitGraphic(const Node& n, const State& s, Rect rect);
  // The colours of an item (and its overlays and text runs) from its graphic.
  static void Paint(DrawItem& d);
  void Repaint();
  void PaintQueued();

  Engine& engine_;
  std::unique_ptr<EventSystem> events_;
  int inputHook_ = 0, renderHook_ = 0;
  Vec2 screen_{720, 1280};
  Vec2 design_{0, 0};
  Rect safeArea_;
  bool safeAreaSet_ = false;
  float dpi_ = 320;
  std::vector<Handle<Canvas>> canvases_;
  int nextSerial_ = 1;

  // What the last pass read, to tell whether the next one is needed: the
  // root object of each canvas with its tree version, and the settings of
  // the layout components it met.
  struct SeenTree {
    Handle<GameObject> root;
    std::uint64_t version;
    std::uint64_t paint;
  };
  struct SeenSettings {
    Handle<UiBehaviour> component;
    std::uint64_t key;
  };
  bool changed_ = true;
  std::vector<SeenTree> seenTrees_;
  std::vector<SeenSettings> seenSettings_;
  void Watch(UiBehaviour* b);

  std::vector<Tree> trees_;  // the first treeCount_ are those of the last pass
  std::size_t treeCount_ = 0;
  Tree* tree_ = nullptr;  // the one being laid out
  bool inPlace_ = false;  // the last pass drew every canvas in tree order
  std::vector<RedoRange> redo_;
  std::vector<GameObject*> redoObjects_;
  std::vector<int> blockScratch_;
  std::vector<GameObject*> kidScratch_, oldScratch_, newScratch_, movedScratch_;
  std::vector<int> keptStack_;
  bool rewatch_ = false;  // the pass redid nodes with watched settings
  std::vector<Node> gathered_;
  // Items past the end of the range being redone, while it grows.
  std::size_t emitAt_ = 0, emitEnd_ = SIZE_MAX, hitAt_ = 0, hitEnd_ = SIZE_MAX;
  std::vector<DrawList::Slot> spillItems_;
  std::vector<HitEntry> spillHits_;
  std::vector<std::pair<GameObject*, int>> gatherStack_;
  std::vector<int> openNodes_;
  std::vector<LayoutChild> childScratch_;
  std::vector<Canvas*> rootsScratch_;
  // The draw list, its items reused from pass to pass; items taken out of
  // it wait in spare_ for the next ones added.
  std::vector<DrawList::Slot> pool_;
  std::vector<DrawList::Slot> spare_;
  std::size_t drawCount_ = 0;
  std::vector<std::uint32_t> drawOrder_;  // slot k holds the item filled k-th
  std::vector<HitEntry> hits_;            // topmost last
  std::vector<std::uint32_t> hitOrder_;
  std::int64_t passes_ = 0;
  std::int64_t repaints_ = 0;
  std::int64_t nodesLaidOut_ = 0;
  TextMeasurer* textMeasurer_ = nullptr;
  // Graphics drawn here whose colours changed since the last pass.
  std::vector<Handle<Graphic>> repaintQueue_;
};

}  // namespace host::ui
