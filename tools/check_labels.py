#!/usr/bin/env python3
"""Checks that every label a player reads comes from the text tables.

Walks every template and scene under assets/ (UI/Prefabs, Prefabs, Scenes)
and lists each text whose words are written into the template itself: a
text with letters (any script) on an object whose name is not a text key
("@" and a number). Counts such as "x3" or "1x" are not words. Every text
key a template names must be a row of both text tables (StringTemplate and
StringTemplate_Chinese).

    python3 tools/check_labels.py [--source REPO]

Exit status 0 when nothing is found, 1 otherwise.
"""
import argparse
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ["UI/Prefabs", "Prefabs", "Scenes"]
# Screens of the developers' tools, which players never see.
TOOL_SCENES = {"Scenes/EditorScene.scene", "Scenes/ViewScene.scene"}
# Texts that are not labels, by template and object path.
NOT_LABELS = {
    # The reasons are sent to the promotion server as they stand.
    ("Prefabs/MoreGameVideoTemplate.prefab",
     "MoreGameVideoTemplate/FeedbackPage/FeedbackPageItems/item/text"),
    # The health notice of the Chinese channels, which is in Chinese only.
    ("Scenes/LaunchScene.scene", "Canvas/HealthTips"),
}
KEY = re.compile(r"@\d+$")
COUNT = re.compile(r"\d+\s*[xX×]|[xX×]\s*\d+")
LETTER = re.compile(r"[^\W\d_]")


def table_keys(source, name):
    path = os.path.join(source, "assets", "Config", name + ".txt")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return {row.split("%^%", 1)[0].strip() for row in text.split("%-%") if "%^%" in row}


def texts(node, path):
    """(object path, object name, text) of every text at or below node."""
    name = node.get("name", "")
    here = f"{path}/{name}" if path else name
    for comp in node.get("components") or []:
        if isinstance(comp, dict) and "Text" in str(comp.get("type", "")) and "text" in comp:
            yield here, name, str(comp["text"])
    for child in node.get("children") or []:
        yield from texts(child, here)


def roots(tree):
    if isinstance(tree, dict) and isinstance(tree.get("objects"), list):
        return tree["objects"]
    return [tree] if isinstance(tree, dict) else []


def check(source):
    keys = table_keys(source, "StringTemplate") & table_keys(source, "StringTemplate_Chinese")
    problems = []
    for folder in FOLDERS:
        top = os.path.join(source, "assets", folder)
        for name in sorted(os.listdir(top)):
            rel = f"{folder}/{name}"
            if not name.endswith((".prefab", ".scene")) or rel in TOOL_SCENES:
                continue
            with open(os.path.join(top, name), encoding="utf-8") as f:
                tree = json.load(f)
            for root in roots(tree):
                for path, obj, text in texts(root, ""):
                    if KEY.match(obj):
                        if obj not in keys:
                            problems.append(f"{rel}: {path}: no text row {obj} in both tables")
                        continue
                    if (rel, path) in NOT_LABELS:
                        continue
                    if LETTER.search(COUNT.sub("", text)):
                        problems.append(f"{rel}: {path}: the label {text!r} is written in the template;"
                                        " name the object by a text key (and add the row)")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=ROOT, help="the repository to check")
    args = parser.parse_args()
    problems = check(os.path.abspath(args.source))
    for p in problems:
        print("check_labels: " + p)
    if not problems:
        print("check_labels: every label comes from the text tables")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
