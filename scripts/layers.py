#!/usr/bin/env python3
"""The folders of src/ and the arrows between them, held against docs/ARCHITECTURE.md.

  layers.py check [--root DIR]  fails, one line per fault, on a game file that includes a third-party
                                or an engine-private header, an engine file that includes a game header,
                                or an arrow between game folders that the page's floors do not allow
  layers.py draw [--root DIR]   writes docs/folders.svg and the arrow table on the page from the code
  layers.py stale [--root DIR]  fails when the picture or the table no longer shows the code
  layers.py pairs [--root DIR]  prints the two-way folder pairs, .cpp files counted

An arrow a -> b means a file of folder a includes a header of folder b. The page's "floors" block lists
the floors from the top down; a folder may include the folders of the floors below its own. An arrow
that points up or sideways must be named in the page's "arrows" block, with the reason.
"""

import argparse
import html
import os
import re
import sys
from collections import defaultdict

PAGE = "docs/ARCHITECTURE.md"
PICTURE = "docs/folders.svg"
TABLE_START = "<!-- the arrows, drawn by scripts/layers.py draw -->"
TABLE_END = "<!-- end of the arrows -->"

# Headers of the libraries the engine wraps. Game code reaches them only through the engine.
THIRD_PARTY = re.compile(
    r"^(SDL[^/]*\.h|SDL2/|epoxy/|GL/|GLES\d*/|EGL/|AL/|oneapi/|tbb/|imgui|bullet/|bt[A-Z]\w*\.h|LinearMath/|"
    r"BulletCollision/|BulletDynamics/|stb/|stb_\w*\.h|emscripten)"
)
# Engine headers that are for the engine and the program only.
ENGINE_PRIVATE = re.compile(r"^platform/(engine/(Engine|MainLoop)\.h|desktop/|web/)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def game_folders(page_text):
    return [folder for floor in floors(page_text) for folder in floor]


def block(page_text, name):
    match = re.search(r"^```" + name + r"\n(.*?)^```", page_text, re.M | re.S)
    if not match:
        sys.exit(f"layers: {PAGE} has no ```{name} block")
    return [line.strip() for line in match.group(1).splitlines() if line.strip()]


def floors(page_text):
    # Top first on the page; bottom first here.
    return [line.split() for line in reversed(block(page_text, "floors"))]


def named_arrows(page_text):
    arrows = {}
    for line in block(page_text, "arrows"):
        match = re.match(r"(\w+)\s*->\s*(\w+)\s*:\s*(.+)", line)
        if not match:
            sys.exit(f"layers: {PAGE}: an arrow reads 'from -> to: why', not '{line}'")
        arrows[(match.group(1), match.group(2))] = match.group(3)
    return arrows


def sources(root, folder):
    for directory, _, files in os.walk(os.path.join(root, "src", folder)):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(directory, name)
                yield os.path.relpath(path, root), open(path, encoding="utf-8").read()


def includes(text):
    return [(kind, target) for kind, target in INCLUDE.findall(text)]


def arrows(root, folders):
    found = defaultdict(set)
    for folder in folders:
        for path, text in sources(root, folder):
            for _, target in includes(text):
                to = target.split("/")[0]
                if to in folders and to != folder and "/" in target:
                    found[(folder, to)].add(path)
    return found


def private_engine_headers(root):
    """Engine headers that include a library header themselves: including them would reach the library."""
    private = set()
    for path, text in sources(root, "platform"):
        if path.endswith(".h") and any(THIRD_PARTY.match(t) for k, t in includes(text) if k == "<"):
            private.add(os.path.relpath(path, "src"))
    return private


def check(root, page_text):
    folders = game_folders(page_text)
    floor_of = {folder: i for i, floor in enumerate(floors(page_text)) for folder in floor}
    allowed = named_arrows(page_text)
    private = private_engine_headers(root)
    faults = []
    for folder in folders:
        for path, text in sources(root, folder):
            for kind, target in includes(text):
                if THIRD_PARTY.match(target):
                    faults.append(f"{path}: includes <{target}>: game code reaches the libraries through the engine")
                elif ENGINE_PRIVATE.match(target) or target in private:
                    faults.append(f"{path}: includes {target}, which is the engine's own")
                elif kind == '"' and target.startswith("app/"):
                    faults.append(f"{path}: includes {target}, which is the program's: the game sits below it")
    for path, text in sources(root, "platform"):
        for kind, target in includes(text):
            if kind == '"' and target.split("/")[0] in folders + ["app"]:
                faults.append(f"{path}: the engine includes the game header {target}")
    for (a, b), paths in sorted(arrows(root, folders).items()):
        if floor_of[b] < floor_of[a] or (a, b) in allowed:
            continue
        faults.append(
            f"{sorted(paths)[0]}: {a} -> {b} points {'up' if floor_of[b] > floor_of[a] else 'sideways'} "
            f"({len(paths)} file(s)); move the shared piece down, or name the arrow and why on {PAGE}"
        )
    for a, b in sorted(allowed):
        if (a, b) not in arrows(root, folders):
            faults.append(f"{PAGE}: the named arrow {a} -> {b} is no longer in the code; take it off the page")
    return faults


def pairs(found):
    return sorted((a, b) for (a, b) in found if a < b and (b, a) in found)


def table(root, page_text):
    folders = game_folders(page_text)
    found = arrows(root, folders)
    allowed = named_arrows(page_text)
    lines = [TABLE_START, "", "| Folder | Includes (below its floor) | Named arrows up or sideways |", "|---|---|---|"]
    for floor in reversed(floors(page_text)):
        for folder in floor:
            down = sorted(b for (a, b) in found if a == folder and (a, b) not in allowed)
            up = sorted(b for (a, b) in found if a == folder and (a, b) in allowed)
            lines.append(f"| `{folder}` | {', '.join(down) or '—'} | {', '.join(up) or '—'} |")
    two_way = pairs(found)
    lines += [
        "",
        f"Two-way pairs, `.cpp` files counted: {len(two_way)}"
        + (" (" + ", ".join(f"{a} ↔ {b}" for a, b in two_way) + ")" if two_way else "")
        + ".",
        "",
        TABLE_END,
    ]
    return "\n".join(lines)


def picture(root, page_text):
    """The floors as a column of boxes, top floor first. An arrow down bends out to the left, the further
    the deeper it reaches; an arrow named on the page (up or sideways) bends out to the right, orange."""
    rows = list(reversed(floors(page_text)))
    folders = game_folders(page_text)
    found = arrows(root, folders)
    allowed = named_arrows(page_text)
    box_w, box_h, gap_x, gap_y, bend = 120, 30, 24, 22, 26
    row_of = {folder: r for r, row in enumerate(rows) for folder in row}
    widest = max(len(row) for row in rows)
    column_w = widest * box_w + (widest - 1) * gap_x
    left = 30 + bend * len(rows)
    width = left + column_w + 30 + bend * 4 + 210
    height = 30 * 2 + len(rows) * box_h + (len(rows) - 1) * gap_y
    place = {}
    for r, row in enumerate(rows):
        row_w = len(row) * box_w + (len(row) - 1) * gap_x
        x0 = left + (column_w - row_w) / 2
        for c, folder in enumerate(row):
            place[folder] = (x0 + c * (box_w + gap_x), 30 + r * (box_h + gap_y))
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" height="{height:.0f}" '
        f'viewBox="0 0 {width:.0f} {height:.0f}" font-family="DejaVu Sans, sans-serif" font-size="13">',
        '<rect width="100%" height="100%" fill="white"/>',
        "<defs>",
        '<marker id="down" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="6" markerHeight="6" orient="auto">'
        '<path d="M0,0 L10,5 L0,10 z" fill="#6d7f99"/></marker>',
        '<marker id="named" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="6" markerHeight="6" orient="auto">'
        '<path d="M0,0 L10,5 L0,10 z" fill="#d9731a"/></marker>',
        "</defs>",
    ]
    # Spread the ends of the arrows over the box's side so that they can be told apart.
    ends = defaultdict(list)
    for a, b in sorted(found, key=lambda e: (row_of[e[1]] - row_of[e[0]], e)):
        ends[a].append((a, b))
        ends[b].append((a, b))

    def end_y(folder, edge):
        share = ends[folder]
        x, y = place[folder]
        return y + box_h * (share.index(edge) + 1) / (len(share) + 1)

    for a, b in sorted(found):
        named = (a, b) in allowed
        (ax, _), (bx, _) = place[a], place[b]
        y1, y2 = end_y(a, (a, b)), end_y(b, (a, b))
        reach = abs(row_of[b] - row_of[a]) or 1
        if named:
            x1, x2 = ax + box_w, bx + box_w
            out_x = max(x1, x2) + bend * min(reach, 4)
            style = 'stroke="#d9731a" stroke-width="1.6" stroke-dasharray="5,3" marker-end="url(#named)"'
        else:
            x1, x2 = ax, bx
            out_x = min(x1, x2) - bend * reach
            style = 'stroke="#6d7f99" stroke-width="1.1" stroke-opacity="0.7" marker-end="url(#down)"'
        out.append(
            f'<path d="M{x1:.1f},{y1:.1f} C{out_x:.1f},{y1:.1f} {out_x:.1f},{y2:.1f} {x2:.1f},{y2:.1f}" '
            f'fill="none" {style}><title>{a} -&gt; {b}: {len(found[(a, b)])} file(s)</title></path>'
        )
    for folder, (x, y) in place.items():
        out.append(
            f'<rect x="{x:.1f}" y="{y:.1f}" width="{box_w}" height="{box_h}" rx="6" fill="#eef3fb" stroke="#3c5a8a"/>'
        )
        out.append(f'<text x="{x + box_w / 2:.1f}" y="{y + box_h / 2 + 4.5:.1f}" text-anchor="middle">'
                   f"{html.escape(folder)}</text>")
    lx, ly = width - 200, 40
    out += [
        f'<text x="{lx}" y="{ly}" font-weight="bold">The game\'s folders</text>',
        f'<text x="{lx}" y="{ly + 20}">top floor first; each</text>',
        f'<text x="{lx}" y="{ly + 36}">includes the floors below</text>',
        f'<line x1="{lx}" y1="{ly + 58}" x2="{lx + 34}" y2="{ly + 58}" stroke="#6d7f99" stroke-width="1.1" '
        'marker-end="url(#down)"/>',
        f'<text x="{lx + 42}" y="{ly + 62}">an include, down</text>',
        f'<line x1="{lx}" y1="{ly + 80}" x2="{lx + 34}" y2="{ly + 80}" stroke="#d9731a" stroke-dasharray="5,3" '
        'stroke-width="1.6" marker-end="url(#named)"/>',
        f'<text x="{lx + 42}" y="{ly + 84}">named on the page</text>',
        f'<text x="{lx}" y="{ly + 110}">{len(found)} arrows, {len(pairs(found))} two-way pairs</text>',
        f'<text x="{lx}" y="{ly + 126}">(.cpp files counted)</text>',
        "</svg>",
    ]
    return "\n".join(out) + "\n"


def with_table(root, page_text):
    start, end = page_text.find(TABLE_START), page_text.find(TABLE_END)
    if start < 0 or end < 0:
        sys.exit(f"layers: {PAGE} lacks the lines '{TABLE_START}' and '{TABLE_END}'")
    return page_text[:start] + table(root, page_text) + page_text[end + len(TABLE_END):]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("verb", choices=["check", "draw", "stale", "pairs"])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    page_path = os.path.join(root, PAGE)
    page_text = open(page_path, encoding="utf-8").read()
    if args.verb == "check":
        faults = check(root, page_text)
        for fault in faults:
            print(f"layers: {fault}", file=sys.stderr)
        return 1 if faults else 0
    if args.verb == "pairs":
        for a, b in pairs(arrows(root, game_folders(page_text))):
            print(f"{a} <-> {b}")
        return 0
    svg, page = picture(root, page_text), with_table(root, page_text)
    svg_path = os.path.join(root, PICTURE)
    if args.verb == "draw":
        open(svg_path, "w", encoding="utf-8").write(svg)
        open(page_path, "w", encoding="utf-8").write(page)
        return 0
    old_svg = open(svg_path, encoding="utf-8").read() if os.path.exists(svg_path) else ""
    if old_svg != svg or page != page_text:
        print(f"layers: {PICTURE} or the arrow table of {PAGE} no longer shows the code: "
              "run python3 scripts/layers.py draw", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
