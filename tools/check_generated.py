#!/usr/bin/env python3
"""Checks that the data generators reproduce the committed assets byte for byte.

Copies tools/ and assets/ into a temporary folder, runs the generators there
and compares the result with assets/. A file a generator writes differently,
deletes or adds means that someone edited generated output by hand (or by a
script of their own): fold the change into the generator instead.

    python3 tools/check_generated.py            # the config tables and levels
    python3 tools/check_generated.py --all      # every generator, the art too
    python3 tools/check_generated.py gen_sounds # the named generators

For the config tables the copy's assets/Config/*.txt are removed before the
run, so that a table no generator writes is reported too.
"""
import argparse
import difflib
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# In the order they must run: gen_art reads the config tables. The screen
# generators build with tools/ui_kit.py (not a generator: nothing to run).
ALL = ["gen_config_tables", "gen_levels", "gen_sounds", "gen_art", "gen_editor_scene", "gen_home_scene",
       "gen_result_popups", "gen_level_screens", "gen_story_screens", "gen_shop_screens",
       "gen_promo_screens", "gen_task_screens", "gen_choice_screens", "gen_promo_clip",
       "gen_loading_scene"]
DEFAULT = ["gen_config_tables", "gen_levels"]
TABLE_WRITERS = {"gen_config_tables", "gen_levels"}


def tree_files(top):
    out = set()
    for folder, _, files in os.walk(top):
        for name in files:
            out.add(os.path.relpath(os.path.join(folder, name), top))
    return out


def short_diff(committed, generated, rel):
    try:
        a = open(committed, encoding="utf-8").read().splitlines(keepends=True)
        b = open(generated, encoding="utf-8").read().splitlines(keepends=True)
    except (UnicodeDecodeError, OSError):
        return "  (binary file differs)\n"
    lines = list(difflib.unified_diff(a, b, "committed/" + rel, "generated/" + rel, n=1))
    if not lines:
        return "  (line endings or trailing bytes differ)\n"
    text = "".join("  " + line if line.endswith("\n") else "  " + line + "\n" for line in lines[:40])
    if len(lines) > 40:
        text += f"  ... {len(lines) - 40} more diff lines\n"
    return text


def check(source, generators):
    assets = os.path.join(source, "assets")
    with tempfile.TemporaryDirectory(prefix="check_generated_") as tmp:
        shutil.copytree(os.path.join(source, "tools"), os.path.join(tmp, "tools"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        shutil.copytree(assets, os.path.join(tmp, "assets"))
        copy_assets = os.path.join(tmp, "assets")
        if TABLE_WRITERS <= set(generators):
            config = os.path.join(copy_assets, "Config")
            for name in os.listdir(config):
                if name.endswith(".txt"):
                    os.remove(os.path.join(config, name))
        env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
        for gen in generators:
            run = subprocess.run([sys.executable, os.path.join("tools", gen + ".py")], cwd=tmp, env=env,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print(f"check_generated: tools/{gen}.py failed ({run.returncode}):\n{run.stdout}{run.stderr}")
                return False
        committed, generated = tree_files(assets), tree_files(copy_assets)
        report = []
        for rel in sorted(committed - generated):
            report.append(f"{rel}: committed, but no generator writes it\n")
        for rel in sorted(generated - committed):
            report.append(f"{rel}: generated, but not committed\n")
        for rel in sorted(committed & generated):
            a, b = os.path.join(assets, rel), os.path.join(copy_assets, rel)
            if not filecmp.cmp(a, b, shallow=False):
                report.append(f"{rel}: the generator writes it differently\n" + short_diff(a, b, rel))
    if report:
        print(f"check_generated: {', '.join(generators)} do not reproduce assets/:")
        print("".join(report), end="")
        print("Edit the generator (tools/<gen>.py) to hold the change, run it, and commit both.")
        return False
    print(f"check_generated: {', '.join(generators)} reproduce assets/")
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("generators", nargs="*", help="generator names (tools/<name>.py)")
    parser.add_argument("--all", action="store_true", help="run every generator")
    parser.add_argument("--source", default=ROOT, help="the repository to check (default: this one)")
    args = parser.parse_args()
    names = ALL if args.all else (args.generators or DEFAULT)
    unknown = [n for n in names if n not in ALL]
    if unknown:
        parser.error(f"unknown generators {unknown}; known: {' '.join(ALL)}")
    names = [n for n in ALL if n in names]
    return 0 if check(os.path.abspath(args.source), names) else 1


if __name__ == "__main__":
    sys.exit(main())
