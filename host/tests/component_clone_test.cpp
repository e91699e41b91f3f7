// Every host component type that templates configure: each template
// property is read, and a clone of a placed template keeps every field.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/anim/animator.h"
#include "host/anim/register.h"
#include "host/audio/audio_source.h"
#include "host/audio/register.h"
#include "host/image/image.h"
#include "host/render/camera.h"
#include "host/render/register.h"
#include "host/render/renderer.h"
#include "host/render/skinned_mesh_renderer.h"
#include "host/testing/property_cases.h"
#include "host/testing/test_support.h"
#include "host/ui/button.h"
#include "host/ui/dropdown.h"
#include "host/ui/image.h"
#include "host/ui/input_field.h"
#include "host/ui/layout_group.h"
#include "host/ui/mask.h"
#include "host/ui/raw_image.h"
#include "host/ui/register.h"
#include "host/ui/scroll_rect.h"
#include "host/ui/text.h"
#include "host/ui/toggle.h"
#include "host/video/video_player.h"
#include "host/video/video_system.h"

namespace host {
namespace {

using testing::PathFrom;
using testing::Printout;
using testing::PropertyCase;
using namespace host::ui;

// The cast is to a reference, so a component of another type throws std::bad_cast here instead of
// handing a null pointer to the printers below.
template <class T>
const T& As(const Component& c) {
  return dynamic_cast<const T&>(c);
}

// The size stands for the picture in the printed text. The fixture writes Small as 2x1 and Wide as
// 4x3, so the text tells which one was loaded, and a lost one prints as "-".
std::string SizeOf(const std::shared_ptr<Texture>& t) {
  return t ? std::to_string(t->width()) + "x" + std::to_string(t->height()) : "-";
}
std::string SizeOf(const std::shared_ptr<Sprite>& s) {
  return s ? std::to_string(s->size().x) + "x" + std::to_string(s->size().y) : "-";
}
// References are printed as a path from the owner, not as an address, because a clone's children
// live at other addresses than the original's. Only the target's object counts, so two components
// on one object print alike. A null target is passed on as a null object.
std::string PathOf(const Component& owner, const Component* target) {
  return PathFrom(owner, target ? target->gameObject() : nullptr);
}
std::string PathOf(const Component& owner, const Transform* target) {
  return PathFrom(owner, target ? target->gameObject() : nullptr);
}

// The material is told by its shader name, which is "UI/Gray" for the material the fixture writes,
// and "-" stands for no material. The tint is printed too, although no template property in the
// table sets it, so that a clone that drops it shows.
std::string PrintGraphic(const Graphic& g) {
  return Printout(g.color(), g.raycastTarget(), g.material() ? g.material()->shader : "-",
                  g.tint());
}

// Covers the fields that buttons, toggles, dropdowns and input fields share; their rows add their
// own fields after it.
std::string PrintSelectable(const Selectable& s) {
  return Printout(s.interactable(), s.transition, PathOf(s, s.targetGraphic()), s.normalColor,
                  s.highlightedColor, s.pressedColor, s.disabledColor);
}

std::string PrintLayoutGroup(const LayoutGroup& g) {
  return Printout(g.padding.left, g.padding.right, g.padding.top, g.padding.bottom,
                  g.childAlignment);
}

// For the horizontal and vertical groups, whose spacing is a single number. The grid has a spacing
// for each axis and prints its own.
std::string PrintLine(const HorizontalOrVerticalLayoutGroup& g) {
  return PrintLayoutGroup(g) + std::string(Printout(g.spacing, g.childControlWidth,
                                                    g.childControlHeight, g.childForceExpandWidth,
                                                    g.childForceExpandHeight,
                                                    g.reverseArrangement));
}

// Each row gives the type name, the properties under test, a second property object that is mostly
// empty, the child objects that the properties refer to by path, and a function that prints the
// component's state as text. Image alone adds a last function that changes the component in code.
// A field left out of the print function cannot show up in the text, so a new property belongs in
// both the JSON and the printer.
const PropertyCase kCases[] = {
    {"Image",
     R"({"color": [1, 0, 0, 0.5], "raycastTarget": false, "material": "Materials/Gray",
         "sprite": "Textures/Wide", "imageType": "Filled", "fillMethod": 1, "fillOrigin": 1,
         "fillAmount": 0.25, "fillClockwise": false, "fillCenter": false,
         "preserveAspect": true, "nativeSize": true})",
     R"({"sprite": "Textures/Small"})", "[]",
     [](const Component& c) {
       // No getter is printed for nativeSize; the rect's sizeDelta at the end of the text stands
       // in for it.
       auto& i = As<Image>(c);
       return PrintGraphic(i) +
              std::string(Printout(SizeOf(i.sprite()), i.type(), i.fillMethod(), i.fillOrigin(),
                                   i.fillAmount(), i.fillClockwise(), i.fillCenter(),
                                   i.preserveAspect(), i.transform().sizeDelta()));
     },
     // A tint is set by code (a button's pressed state) and kept by clones.
     [](Component& c) { dynamic_cast<Image&>(c).SetTint({0.5f, 0.5f, 0.5f, 1}); }},
    {"RawImage", R"({"texture": "Textures/Wide", "uvRect": [0.5, 0, 0.5, 1], "color": "#00ff00"})",
     "{}", "[]",
     [](const Component& c) {
       // The color is written as a hex string here and as a number array in the Image row, so both
       // spellings get read.
       auto& r = As<RawImage>(c);
       return PrintGraphic(r) + std::string(Printout(SizeOf(r.texture()), r.uvRect()));
     }},
    {"Text",
     R"({"text": "<b>Hi</b> there", "fontSize": 30, "font": "Serif", "fontStyle": "Italic",
         "alignment": "LowerRight", "richText": false, "lineSpacing": 1.5,
         "horizontalOverflow": "Overflow", "verticalOverflow": 1, "rightToLeft": true})",
     "{}", "[]",
     [](const Component& c) {
       // The plain text and the number of runs are printed beside the source text, so a clone that
       // keeps the string but not what was worked out from it still differs. One overflow setting
       // is given by name and the other by number, which covers both ways to write an enum.
       auto& t = As<Text>(c);
       return PrintGraphic(t) + std::string(Printout(t.text(), t.plainText(), t.runs().size(),
                                                     t.fontSize(), t.font(), t.fontStyle(),
                                                     t.alignment(), t.richText(), t.lineSpacing(),
                                                     t.horizontalOverflow(), t.verticalOverflow(),
                                                     t.rightToLeft()));
     }},
    {"Button",
     R"({"interactable": false, "transition": "None", "targetGraphic": "Label",
         "normalColor": [0.1, 0.2, 0.3], "highlightedColor": [0.2, 0.3, 0.4],
         "pressedColor": [0.3, 0.4, 0.5], "disabledColor": [0.4, 0.5, 0.6]})",
     "{}", R"([{"name": "Label", "components": [{"type": "Image"}]}])",
     [](const Component& c) { return PrintSelectable(As<Button>(c)); }},
    {"Toggle", R"({"isOn": false, "graphic": "Check", "group": "Group", "interactable": false})",
     "{}",
     R"([{"name": "Check", "components": [{"type": "Image"}]},
         {"name": "Group", "components": [{"type": "ToggleGroup"}]}])",
     [](const Component& c) {
       // The graphic and the group refer to components on two different children, so swapping the
       // two references changes the text.
       auto& t = As<Toggle>(c);
       return PrintSelectable(t) +
              std::string(Printout(t.isOn(), PathOf(t, t.graphic()), PathOf(t, t.group())));
     }},
    {"ToggleGroup", R"({"allowSwitchOff": true})", "{}", "[]",
     [](const Component& c) { return std::string(Printout(As<ToggleGroup>(c).allowSwitchOff)); }},
    {"Dropdown",
     R"({"options": [{"text": "A", "image": "Textures/Small"}, "B", "C"], "value": 1,
         "captionText": "Caption", "captionImage": "Icon", "itemHeight": 55})",
     R"({"options": ["One", "Two"]})",
     R"([{"name": "Caption", "components": [{"type": "Text"}]},
         {"name": "Icon", "components": [{"type": "Image"}]}])",
     [](const Component& c) {
       // Options come in two forms, an object with text and image or a bare string. The three here
       // print as "A:" with the size of Small, then "B:-" and "C:-", each followed by a comma, so
       // their order and the missing images show as well.
       auto& d = As<Dropdown>(c);
       std::string options;
       for (auto& o : d.options) options += o.text + ":" + SizeOf(o.image) + ",";
       return PrintSelectable(d) +
              std::string(Printout(options, d.value(), PathOf(d, d.captionText()),
                                   PathOf(d, d.captionImage()), d.itemHeight));
     }},
    {"InputField",
     R"({"text": "abc", "characterLimit": 5, "contentType": "Pin", "readOnly": true,
         "textComponent": "Shown", "placeholder": "Hint"})",
     "{}",
     R"([{"name": "Shown", "components": [{"type": "Text"}]},
         {"name": "Hint", "components": [{"type": "Text"}]}])",
     [](const Component& c) {
       // "abc" is shorter than the limit of 5, so the character limit has no reason to cut the
       // text that is compared.
       auto& f = As<InputField>(c);
       return PrintSelectable(f) +
              std::string(Printout(f.text(), f.characterLimit, f.contentType, f.readOnly,
                                   PathOf(f, f.textComponent()), PathOf(f, f.placeholder())));
     }},
    {"ScrollRect",
     R"({"content": "View/Content", "viewport": "View", "horizontal": false, "vertical": false,
         "movementType": "Clamped", "elasticity": 0.3, "inertia": false,
         "decelerationRate": 0.5, "scrollSensitivity": 2})",
     "{}", R"([{"name": "View", "children": [{"name": "Content"}]}])",
     [](const Component& c) {
       // The content lies two levels down, at "View/Content", so a path with more than one part
       // has to be resolved, both when the template is read and for the clone.
       auto& s = As<ScrollRect>(c);
       return std::string(Printout(PathOf(s, s.content()), PathOf(s, s.viewport()), s.horizontal,
                                   s.vertical, s.movementType, s.elasticity, s.inertia,
                                   s.decelerationRate, s.scrollSensitivity));
     }},
    {"Mask", R"({"showMaskGraphic": false})", "{}", "[]",
     [](const Component& c) { return std::string(Printout(As<Mask>(c).showMaskGraphic)); }},
    {"HorizontalLayoutGroup",
     R"({"padding": [1, 2, 3, 4], "childAlignment": "MiddleCenter", "spacing": 7,
         "childControlWidth": true, "childControlHeight": true, "childForceExpandWidth": true,
         "childForceExpandHeight": true, "reverseArrangement": true})",
     "{}", "[]", [](const Component& c) { return PrintLine(As<HorizontalLayoutGroup>(c)); }},
    {"VerticalLayoutGroup", R"({"padding": [4, 3, 2, 1], "spacing": 9, "childAlignment": 8})",
     "{}", "[]", [](const Component& c) { return PrintLine(As<VerticalLayoutGroup>(c)); }},
    {"GridLayoutGroup",
     R"({"padding": [1, 1, 2, 2], "childAlignment": "UpperRight", "cellSize": [50, 60],
         "spacing": [3, 4], "startCorner": "LowerLeft", "startAxis": "Vertical",
         "constraint": "FixedRowCount", "constraintCount": 3})",
     "{}", "[]",
     [](const Component& c) {
       // Uses the shared padding and alignment printer directly, since the grid's spacing is a
       // pair, [3, 4] here, and it has none of the child size switches that PrintLine prints.
       auto& g = As<GridLayoutGroup>(c);
       return PrintLayoutGroup(g) + std::string(Printout(g.cellSize, g.spacing, g.startCorner,
                                                         g.startAxis, g.constraint,
                                                         g.constraintCount));
     }},
    {"Camera",
     R"({"orthographic": true, "orthographicSize": 8, "fieldOfView": 40,
         "backgroundColor": [0, 0, 0, 1], "cullingMask": ["UI"], "nearClipPlane": 1,
         "farClipPlane": 50, "depth": 2, "targetSize": [64, 32]})",
     "{}", "[]",
     [](const Component& c) {
       // The targetSize property is read back through pixelWidth and pixelHeight, 64 and 32 here.
       auto& k = As<Camera>(c);
       return std::string(Printout(k.orthographic, k.orthographicSize, k.fieldOfView,
                                   k.backgroundColor, k.cullingMask, k.nearClipPlane,
                                   k.farClipPlane, k.depth, k.pixelWidth(), k.pixelHeight()));
     }},
    {"Renderer", R"({"sortingOrder": 4, "sortingLayerName": "Top"})", "{}", "[]",
     [](const Component& c) {
       auto& r = As<Renderer>(c);
       return std::string(Printout(r.sortingOrder, r.sortingLayerName));
     }},
    {"SkinnedMeshRenderer",
     R"({"mesh": "Body", "bones": ["Hips", "Hips/Spine"], "rootBone": "Hips", "sortingOrder": 2})",
     "{}", R"([{"name": "Hips", "children": [{"name": "Spine"}]}])",
     [](const Component& c) {
       // Bones are printed in list order, one path each, so a changed order, a missing bone or one
       // that still points into another hierarchy alters the text.
       auto& s = As<SkinnedMeshRenderer>(c);
       std::string bones;
       for (auto* t : s.boneTransforms()) bones += PathOf(s, t) + ",";
       return std::string(
           Printout(s.mesh, bones, PathOf(s, s.rootBoneTransform()), s.sortingOrder));
     }},
    {"Animator", R"({"speed": 2, "unscaledTime": true, "controller": "Anim/Missing"})", "{}", "[]",
     [](const Component& c) {
       // The fixture writes no file for this controller. What is compared is the path, which has
       // to be kept even when nothing can be loaded from it.
       auto& a = As<anim::Animator>(c);
       return std::string(Printout(a.speed(), a.unscaledTime(), a.controllerPath()));
     }},
    {"AudioSource",
     R"({"loop": true, "mute": true, "volume": 0.5, "playOnAwake": false, "clip": "Sounds/None"})",
     "{}", "[]",
     [](const Component& c) {
       // As with the animator, the clip has no file from the fixture and its path is what counts.
       // The switches and the volume are printed beside it.
       auto& a = As<audio::AudioSource>(c);
       return std::string(Printout(a.loop(), a.mute(), a.volume(), a.playOnAwake(), a.clipPath()));
     }},
    {"VideoPlayer",
     R"({"url": "Videos/None.mp4", "isLooping": true, "playOnAwake": false,
         "aspectRatio": "Stretch"})",
     "{}", "[]",
     [](const Component& c) {
       // The url names a video that the fixture does not write, and playOnAwake is false, so the
       // row is about kept settings and not about playback.
       auto& v = As<video::VideoPlayer>(c);
       return std::string(Printout(v.url(), v.isLooping, v.playOnAwake, v.aspectRatio));
     }},
};

// Gives the rows their component types, the few asset files they name, and an engine to make
// objects in.
class ComponentClones : public ::testing::Test {
 protected:
  // Templates name components by type, so each group of types has to be registered before a row is
  // built. The files have to be there by then too, because the rows refer to them.
  void SetUp() override {
    ui::RegisterUiComponents();
    RegisterRenderComponents();
    anim::RegisterAnimComponents();
    audio::RegisterAudioComponents();
    video::RegisterVideoComponents();
    assets.Write("Textures/Small.png", Png(2, 1));
    assets.Write("Textures/Wide.png", Png(4, 3));
    assets.Write("Materials/Gray.material", R"({"shader": "UI/Gray"})");
  }
  // Builds an RGBA picture with every byte set to 200, four bytes a pixel, so Png(4, 3) encodes 48
  // bytes of pixels. The content does not matter to the rows, only the size does.
  static std::string Png(int w, int h) {
    auto bytes = image::EncodePng({w, h, std::vector<std::uint8_t>(w * h * 4, 200)});
    return std::string(bytes->begin(), bytes->end());
  }
  // Declared before the engine, so the files are set up first and go away last, after the engine
  // and the objects it holds.
  testing::TempAssets assets;
  Engine engine;
};

// All rows run in one test and share the fixture's engine and asset files, so a row should not
// count on starting with an empty scene.
TEST_F(ComponentClones, EveryTemplatePropertyIsReadAndKeptByClones) {
  for (const auto& c : kCases) testing::ExpectPropertiesReadAndCloned(c);
}

}  // namespace
}  // namespace host
