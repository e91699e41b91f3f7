"""The building blocks of every screen generator (tools/gen_*.py) and the
source of each screen's names in C++.

A generator builds a template as nested dicts with node(), image(), text(),
button(), ... and writes it with write(). It marks the nodes the screen's
code uses with code(); write() leaves the marks out of the asset and, when
the generator runs with --names DIR (the build does this, see
cmake/ScreenNames.cmake), writes no asset but, for each controller class, a
header DIR/screen_names/<Class>.h:

    #define TEMPLATE_NODES_UIWin \\
      CHILD_ROOT(UIWin)                                 // the class's object
      CHILD_NODE_WITH(ButtonAd, Button, ::host::ui::Button)
      ...
      static constexpr std::array<const char*, N> kTemplateNodes = {...};

The class writes TEMPLATE_NODES(UIWin) in its body and gets one accessor per
marked node (framework/ui/child_accessor.h) and kTemplateNodes, the names
its Init requires (UIPanel::RequireNodes). A node the code uses and no
template marks has no accessor: the build fails. Renaming a node is one edit
here: code(node("NewName", ...), name="OldName") keeps the code's name.

The controller of a mark is the nearest enclosing node given to controller(),
else the template's root (named after the popup's class).
"""
import copy
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
INK = "#4e342e"
WHITE = "#ffffff"

MARK = "__code__"
CONTROLLER = "__controller__"
ROOT_COMPONENTS = "__root_components__"


def sprite(name):
    return "UI/UI:" + name


def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, **rect):
    scale = rect.pop("scale", None)
    r = {"position": list(pos), "size": list(size)}
    r.update(rect)
    n = {"name": name, "rect": r}
    if scale:
        n["scale"] = scale
    if not active:
        n["active"] = False
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def stretch(name, comps=None, children=None, active=True):
    n = node(name, (0, 0), (0, 0), comps, children, active, anchorMin=[0, 0], anchorMax=[1, 1])
    return n


def image(name_or_color, sliced=False, raycast=True, **extra):
    c = {"type": "Image"}
    if name_or_color.startswith("#"):
        c["color"] = name_or_color
    else:
        c["sprite"] = sprite(name_or_color)
    if sliced:
        c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def image_component(sprite=None, color=None, raycast=False, **extra):
    """An Image component named by sprite path and/or colour (the scene generators' form)."""
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size=32, color=INK, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "raycastTarget": False, "horizontalOverflow": "Overflow"}


def label(name, value, pos=(0, 0), size=(300, 60), font=32, color=INK, active=True):
    return node(name, pos, size, [text(value, font, color)], active=active)


def pic(name, spr, pos=(0, 0), size=(80, 80), active=True, children=None, raycast=False):
    return node(name, pos, size, [image(spr, raycast=raycast)], children, active)


def button(name, spr, pos, size, children=None, active=True, group=False):
    comps = [image(spr, sliced=spr.startswith("button_") and spr != "button_close"),
             {"type": "Button"}]
    if group:
        comps.append({"type": "CanvasGroup"})
    return node(name, pos, size, comps, children, active)


def popup_root(name, children, animated=True):
    comps = []
    if animated:
        comps = [{"type": "Animator", "controller": "UI/Anim/Popup"}, {"type": "CanvasGroup"}]
    return {"name": name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": comps, "children": children}


def bg_mask():
    return stretch("BgMask", [{"type": "Image", "color": [0, 0, 0, 0.6]}])


def frame(size, pos=(0, 0), children=None, bg="frame_popup"):
    return node("Frame", pos, size, [{"type": "CanvasGroup"}], [
        node("Bg", (0, 0), size, [image(bg, sliced=True)]),
    ] + (children or []))


def title(value, y, width=420, spr="frame_title"):
    return node("Image", (0, y), (width, 90), [image(spr, sliced=True, raycast=False)],
                [label(value, value, (0, 0), (width, 80), 40, WHITE)])


def close_button(pos):
    return button("ButtonClose", "button_close", pos, (84, 84), group=True)


# --------------------------------------------------------------------------
# Marks: the nodes code uses.

# The component types code reaches through an accessor: the type as the
# accessor names it -> (C++ type, header).
COMPONENT_TYPES = {
    "Button": ("::host::ui::Button", "host/ui/button.h"),
    "CanvasGroup": ("::host::ui::CanvasGroup", "host/ui/canvas_group.h"),
    "Image": ("::host::ui::Image", "host/ui/image.h"),
    "InputField": ("::host::ui::InputField", "host/ui/input_field.h"),
    "Mask": ("::host::ui::Mask", "host/ui/mask.h"),
    "ScrollRect": ("::host::ui::ScrollRect", "host/ui/scroll_rect.h"),
    "Text": ("::host::ui::Text", "host/ui/text.h"),
    "ChooseClothesIcon": ("::ChooseClothesIcon", "makeover/choose_clothes_icon.h"),
    "CleanFaceButton": ("::CleanFaceButton", "makeover/clean_face_button.h"),
    "CustomButton": ("::CustomButton", "core/ui/custom_button.h"),
    "HyperlinkText": ("::HyperlinkText", "framework/ui/rich_text_hyperlink.h"),
    "RollItem": ("::RollItem", "shop/roll_item.h"),
    "TaskItem": ("::TaskItem", "makeover/task_item.h"),
    "TesselEvent": ("::TesselEvent", "framework/ui/tessel_event.h"),
    "ToolBuyItem": ("::ToolBuyItem", "shop/tool_buy_item.h"),
}


def code(n, *components, name=None, cls=None, within=None):
    """Marks node n as one the code uses, with an accessor for each named
    component ("Text", "Button"; "Text[]" for all of a type, "Rect" for the
    rectangle). name is the accessor's name when it is not the node's; cls
    the class that uses it when that is not the controller (a base class
    that several templates share); within the accessor of a marked ancestor
    to search under, for a name the template holds more than once."""
    mark = n.setdefault(MARK, {"name": name or n["name"], "components": []})
    if name:
        mark["name"] = name
    if cls:
        mark["cls"] = cls
    if within:
        mark["within"] = within
    for c in components:
        if c not in mark["components"]:
            mark["components"].append(c)
    return n


def code_named(tree, name, *components, accessor=None):
    """code() for the first node named name in tree (children first): for
    templates a generator reads rather than builds."""
    found = find_node(tree, name)
    if found is None:
        raise SystemExit(f"ui_kit: no node {name!r} to mark")
    return code(found, *components, name=accessor)


def controller(n, cls, *components):
    """Makes n the object of the controller class cls: marks below it are
    that class's; components are those of n itself the class reaches
    (cc<Class>_Image()). A mark on n itself is the enclosing class's."""
    n[CONTROLLER] = cls
    if components:
        n[ROOT_COMPONENTS] = list(components)
    return n


def find_node(tree, name):
    """The first node named name below tree in the accessors' order: the
    direct children, then each child's subtree in turn."""
    kids = tree.get("children", []) if isinstance(tree, dict) else list(tree)
    for c in kids:
        if c.get("name") == name:
            return c
    for c in kids:
        found = find_node(c, name)
        if found is not None:
            return found
    return None


def strip_marks(tree):
    tree = copy.deepcopy(tree)

    def walk(n):
        if isinstance(n, dict):
            n.pop(MARK, None)
            n.pop(CONTROLLER, None)
            n.pop(ROOT_COMPONENTS, None)
            for v in n.values():
                walk(v)
        elif isinstance(n, list):
            for v in n:
                walk(v)
    walk(tree)
    return tree


_names_dir = None
_controllers = {}  # class -> {"templates": [...], "nodes": {accessor: (node name, [components])}}


def _collect(path, tree):
    roots = tree["objects"] if isinstance(tree, dict) and "objects" in tree else [tree]

    def entry(owner):
        e = _controllers.setdefault(owner, {"templates": [], "nodes": {}})
        if path not in e["templates"]:
            e["templates"].append(path)
        return e

    def walk(n, outer, own):
        if not isinstance(n, dict):
            return
        if own and CONTROLLER in n:
            entry(own)
            if ROOT_COMPONENTS in n:
                entry(own)["nodes"][own] = (n["name"], list(n[ROOT_COMPONENTS]), None)
        mark = n.get(MARK)
        if mark:
            user = mark.get("cls") or outer or own
            nodes = entry(user)["nodes"]
            accessor = user if user == own else mark["name"]
            have = nodes.get(accessor)
            if have and have[0] != n["name"]:
                raise SystemExit(f"ui_kit: {path}: {user}'s {accessor} marks both "
                                 f"{have[0]!r} and {n['name']!r}")
            comps = have[1] if have else []
            types = {c.get("type") for c in n.get("components", [])}
            for c in mark["components"]:
                if c != "Rect" and c.rstrip("[]") not in types:
                    raise SystemExit(f"ui_kit: {path}: {n['name']!r} is marked with a {c} it "
                                     "does not have")
                if c not in comps:
                    comps.append(c)
            nodes[accessor] = (n["name"], comps, mark.get("within"))
        for c in n.get("children", []):
            walk(c, own or outer, c.get(CONTROLLER) if isinstance(c, dict) else None)

    for r in roots:
        if isinstance(r, dict) and "name" in r:
            walk(r, None, r.get(CONTROLLER, r["name"]))


def _header(cls, entry, generator):
    includes = {"framework/ui/child_accessor.h"}
    lines = []
    root_comps = []
    required = []
    checks = []
    for accessor, (name, comps, within) in entry["nodes"].items():
        if accessor == cls:
            root_comps = comps
            continue
        required.append(name)
        if within:
            if within not in entry["nodes"]:
                raise SystemExit(f"ui_kit: {cls}'s {accessor} is within {within!r}, not marked")
            lines.append(f'CHILD_NODE_IN({accessor}, "{name}", {within})')
        elif name == accessor:
            lines.append(f"CHILD_NODE({accessor})")
        else:
            lines.append(f'CHILD_NODE_AS({accessor}, "{name}")')
        lines += _component_lines(accessor, comps, includes)
        checks.append(f'if (!cc{accessor}()) missing.push_back({{"{name}", nullptr}});')
        for c in comps:
            if c != "Rect" and not c.endswith("[]"):
                checks.append(f'else if (!cc{accessor}_{c}()) missing.push_back({{"{name}", "{c}"}});')
    lines = [f"CHILD_ROOT({cls})"] + _component_lines(cls, root_comps, includes) + lines
    quoted = ", ".join(f'"{n}"' for n in required)
    lines.append(f"static constexpr ::std::array<const char*, {len(required)}> kTemplateNodes{{{{{quoted}}}}};")
    # Through the accessors (so a node found only within its scope counts).
    lines.append("::std::vector<::child_accessor::Missing> MissingTemplateParts() {")
    lines.append("  ::std::vector<::child_accessor::Missing> missing;")
    lines += ["  " + c for c in checks]
    lines.append("  return missing;")
    lines.append("}")
    out = [f"// Generated by tools/{generator}.py from the nodes it marks in",
           "// " + ", ".join(entry["templates"]) + ".",
           "// Do not edit: mark the node in the generator (tools/ui_kit.py).",
           "#pragma once", "", "#include <array>", "#include <vector>", ""]
    out += [f'#include "{h}"' for h in sorted(includes)]
    out += ["", f"#define TEMPLATE_NODES_{cls} \\"]
    out += [f"  {line} \\" for line in lines[:-1]] + [f"  {lines[-1]}", ""]
    return "\n".join(out)


def _component_lines(accessor, comps, includes):
    lines = []
    for c in comps:
        if c == "Rect":
            lines.append(f"CHILD_RECT_TRANSFORM({accessor})")
            continue
        many = c.endswith("[]")
        c = c[:-2] if many else c
        cpp, header = COMPONENT_TYPES.get(c, (None, None))
        if cpp is None:
            raise SystemExit(f"ui_kit: no C++ type known for component {c!r} (add it to "
                             "COMPONENT_TYPES)")
        includes.add(header)
        macro = "CHILD_COMPONENTS" if many else "CHILD_COMPONENT"
        lines.append(f"{macro}({accessor}, {c}, {cpp})")
    return lines


def write(path, tree):
    """Writes a template under assets/ (path relative to it), without its
    marks; with --names, collects the marks instead."""
    if _names_dir is not None:
        _collect(path, tree)
        return
    full = os.path.join(ROOT, path)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(strip_marks(tree), f, indent=1, ensure_ascii=False)
        f.write("\n")


def run(main):
    """Runs a generator's main: with --names DIR, writes the names headers
    into DIR/screen_names instead of the assets."""
    global _names_dir
    args = sys.argv[1:]
    if args[:1] == ["--names"] and len(args) == 2:
        _names_dir = os.path.join(args[1], "screen_names")
    elif args:
        raise SystemExit(f"usage: {sys.argv[0]} [--names DIR]")
    main()
    if _names_dir is None:
        return
    os.makedirs(_names_dir, exist_ok=True)
    generator = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    for cls, entry in sorted(_controllers.items()):
        target = os.path.join(_names_dir, cls + ".h")
        content = _header(cls, entry, generator)
        old = None
        if os.path.exists(target):
            with open(target, encoding="utf-8") as f:
                old = f.read()
        if old != content:  # an unchanged header keeps its time: nothing rebuilds
            with open(target, "w", encoding="utf-8") as f:
                f.write(content)
