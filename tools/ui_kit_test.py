#!/usr/bin/env python3
"""Tests of tools/ui_kit.py: marks stay out of the assets, the names headers
hold what the marks say, and a mark that does not fit its node stops the
generator."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_kit  # noqa: E402
from ui_kit import button, code, controller, label, node, popup_root  # noqa: E402


def header_of(path, tree, cls):
    ui_kit._controllers.clear()
    ui_kit._collect(path, tree)
    return ui_kit._header(cls, ui_kit._controllers[cls], "gen_test")


class Marks(unittest.TestCase):
    def test_marks_are_left_out_of_the_written_tree(self):
        tree = popup_root("UITest", [code(button("Ok", "button_green", (0, 0), (10, 10)), "Button")],
                          animated=False)
        controller(tree["children"][0], "Inner", "Button")
        clean = ui_kit.strip_marks(tree)
        self.assertNotIn(ui_kit.MARK, str(clean))
        self.assertNotIn(ui_kit.CONTROLLER, str(clean))
        self.assertIn(ui_kit.MARK, tree["children"][0])  # the tree itself keeps them

    def test_header_declares_each_marked_node_and_its_components(self):
        tree = popup_root("UITest", [
            code(button("Ok", "button_green", (0, 0), (10, 10)), "Button"),
            code(label("Title", "x"), "Text"),
            code(node("NewName", (0, 0), (1, 1)), name="OldName"),
            node("Unmarked")], animated=False)
        h = header_of("UI/Prefabs/UITest.prefab", tree, "UITest")
        self.assertIn("CHILD_ROOT(UITest)", h)
        self.assertIn("CHILD_COMPONENT(Ok, Button, ::host::ui::Button)", h)
        self.assertIn("CHILD_COMPONENT(Title, Text, ::host::ui::Text)", h)
        self.assertIn('CHILD_NODE_AS(OldName, "NewName")', h)
        self.assertNotIn("Unmarked", h)
        self.assertIn('kTemplateNodes{{"Ok", "Title", "NewName"}}', h)

    def test_a_controller_inside_a_template_gets_its_own_nodes(self):
        inner = controller(code(node("Model", comps=[{"type": "Button"}], children=[
            code(label("Caption", ""), "Text")])), "ItemView", "Button")
        tree = popup_root("UITest", [inner], animated=False)
        outer = header_of("p", tree, "UITest")
        self.assertIn("CHILD_NODE(Model)", outer)
        self.assertNotIn("Caption", outer)
        own = ui_kit._header("ItemView", ui_kit._controllers["ItemView"], "gen_test")
        self.assertIn("CHILD_COMPONENT(ItemView, Button, ::host::ui::Button)", own)
        self.assertIn("CHILD_COMPONENT(Caption, Text, ::host::ui::Text)", own)

    def test_a_scoped_node_is_searched_within_its_scope(self):
        tree = popup_root("UITest", [code(node("Bar", children=[
            code(label("Number", "0"), "Text", within="Bar")]))], animated=False)
        h = header_of("p", tree, "UITest")
        self.assertIn('CHILD_NODE_IN(Number, "Number", Bar)', h)

    def test_bad_marks_stop_the_generator(self):
        cases = {
            "a component the node lacks": popup_root("UITest", [code(node("Plain"), "Button")]),
            "a scope no mark names": popup_root("UITest", [
                code(label("Number", "0"), "Text", within="Nowhere")]),
            "a component with no C++ type": popup_root("UITest", [
                code(node("Odd", comps=[{"type": "Odd"}]), "Odd")]),
            "one accessor for two nodes": popup_root("UITest", [
                code(node("A"), name="Same"), code(node("B"), name="Same")]),
        }
        for why, tree in cases.items():
            with self.subTest(why), self.assertRaises(SystemExit):
                header_of("p", tree, "UITest")

    def test_an_unchanged_header_is_not_rewritten(self):
        with tempfile.TemporaryDirectory() as tmp:
            argv = sys.argv
            try:
                for _ in range(2):
                    ui_kit._controllers.clear()
                    sys.argv = ["gen_test.py", "--names", tmp]
                    ui_kit.run(lambda: ui_kit.write("x", popup_root("UITest", [code(node("A"))])))
                    path = os.path.join(tmp, "screen_names", "UITest.h")
                    if _ == 0:
                        os.utime(path, (1, 1))
                self.assertEqual(os.path.getmtime(path), 1)
            finally:
                sys.argv = argv
                ui_kit._names_dir = None


if __name__ == "__main__":
    unittest.main()
