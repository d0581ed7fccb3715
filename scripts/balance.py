#!/usr/bin/env python3
"""Renders the autopilot's report (orvane --autoplay-report) as docs/BALANCE.md and its plot.

Usage: balance.py REPORT.json PAGE.md PLOT.svg

The designed windows below were written down before any level was tuned from the runs; the page
says where the run lands against them.
"""
import json
import sys
from xml.sax.saxutils import escape

# Game minutes the autopilot should need per level, from a fresh game. The autopilot is a player
# who never gets lost: it walks the shortest way, wastes no taps and reads every price the first
# time. The windows are therefore about half to two thirds of the times docs/ECONOMY.md estimates
# for a first-time person (level 1's tutorial 10-15 minutes, level 2 30-45, level 3 40-60),
# with the level-1 tutorial kept longer than a straight dash to the portal because the bot
# follows its steps as a new player does.
WINDOWS = {
    1: (4.0, 12.0, "the tutorial: first coin, workshop, cannon, a battle, a better pickaxe, the portal"),
    2: (15.0, 30.0, "iron and gold pickaxe, the door deal, a few battles, the dig north to the core"),
    3: (22.0, 40.0, "the crystal pickaxe, three doors, emeralds from the vault, the forge and battles"),
}
# What the runs showed and what was changed in the level data because of them.
NOTES = [
    "The first runs, before the autopilot saved for the pickaxe the core wants and before any level data changed,",
    "took 6.9, 39.4 and 54.5 minutes; much of levels 2 and 3 went on battles that the cannon the economy gives",
    "there could not win. Two faults made every battle with a splitter a loss: the small enemies it leaves were",
    "shorter than the first cannon's ball flies, so the ball passed over them, and the autopilot only looked at",
    "the wave's own list of enemies, not at the small ones. With both mended, the limit is what two shots a second",
    "can stop: a cannon upgrade adds 4 % damage, so a walker takes two shots for the first seventeen upgrades and",
    "a brute fourteen to ten over the first ten, and two brutes or splitters at once, or a dozen runners and",
    "bombers, get through. The waves of",
    "all three levels (the tutorial's first battle aside) now bring brutes and splitters one at a time, between",
    "mixed waves of seven or eight; each",
    "battle is longer than the one before instead of denser. Winnable battles made them a mine of their own",
    "(the first win paid four times its upgrade; the autopilot then fought eighteen battles in level 2), so a",
    "battle now pays about one and a half times the upgrade that unlocks it, with one to three emeralds, and the",
    "autopilot, like a player who reads the price, skips an upgrade that costs more than its last battle paid.",
    "Level 3 then took 23 minutes, at the edge of its window: the crystal pickaxe went from 300 to 360 coins, about",
    "three minutes of the level's mining. A change elsewhere that only moved the game's dice (a purchase's burst)",
    "then showed how the autopilot could lose its way: level 2 took 58 minutes, digging about the halls after",
    "the gold pickaxe instead of heading for the core, and level 1 fought a second battle built like the old",
    "ones. The autopilot now follows the arrow's far end (the level's next goal, the core) as it follows a sign,",
    "saves its emeralds for the pickaxe it is saving for, and level 1's later battles are built like level",
    "2's. Level 3 has a sign in the rock three cells short of its core (its fourth",
    "sign is eight short, out of a screen's reach of the core), so a miner with the crystal pickaxe finds the core",
    "in minutes instead of digging about for half an hour.",
]
NAMES = {1: "Level 1, the first mine", 2: "Level 2, the mossy hollows", 3: "Level 3, the frozen deep"}
COLOURS = {"coins": "#d4a017", "emeralds": "#1f9e5a", "stone": "#7f7f7f", "bag": "#3b6fd6"}


def verdict(level, minutes, finished):
    lo, hi, _ = WINDOWS.get(level, (0, 0, ""))
    if not finished:
        return "not finished"
    if minutes < lo:
        return "faster than the window"
    if minutes > hi:
        return "slower than the window"
    return "inside the window"


def plot(levels):
    width, panel, gap, left, top = 900, 210, 60, 60, 30
    height = top + len(levels) * (panel + gap)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="11">',
           f'<rect width="{width}" height="{height}" fill="white"/>']
    x = 0
    for name, colour in COLOURS.items():
        out.append(f'<rect x="{left + x}" y="8" width="14" height="4" fill="{colour}"/>'
                   f'<text x="{left + x + 18}" y="14">{name}</text>')
        x += 90
    out.append(f'<rect x="{left + x}" y="5" width="14" height="10" fill="#2a9d8f" opacity="0.15"/>'
               f'<text x="{left + x + 18}" y="14">designed window</text>')
    for i, level in enumerate(levels):
        y0 = top + i * (panel + gap) + 20
        rows = level["samples"]["rows"]
        lo, hi, _ = WINDOWS.get(level["level"], (0, 0, ""))
        span = max([level["minutes"], hi] + [r[0] for r in rows] + [1])
        peak = max([max(r[1:]) for r in rows] + [10])
        w = width - left - 20
        sx = lambda m: left + m / span * w
        sy = lambda v: y0 + panel - v / peak * panel
        out.append(f'<text x="{left}" y="{y0 - 6}" font-size="13" font-weight="bold">'
                   f'{escape(NAMES.get(level["level"], "Level %d" % level["level"]))}: '
                   f'{level["minutes"]:.1f} min, {verdict(level["level"], level["minutes"], level["finished"])}</text>')
        out.append(f'<rect x="{sx(lo):.1f}" y="{y0}" width="{sx(hi) - sx(lo):.1f}" height="{panel}" '
                   f'fill="#2a9d8f" opacity="0.15"/>')
        out.append(f'<rect x="{left}" y="{y0}" width="{w}" height="{panel}" fill="none" stroke="#888"/>')
        for t in range(0, int(span) + 1, 5 if span > 20 else 1):
            out.append(f'<line x1="{sx(t):.1f}" y1="{y0 + panel}" x2="{sx(t):.1f}" y2="{y0 + panel + 4}" '
                       f'stroke="#888"/><text x="{sx(t):.1f}" y="{y0 + panel + 15}" text-anchor="middle">{t}</text>')
        out.append(f'<text x="{left - 6}" y="{y0 + 4}" text-anchor="end">{peak}</text>'
                   f'<text x="{left - 6}" y="{y0 + panel}" text-anchor="end">0</text>')
        for column, name in ((1, "coins"), (2, "emeralds"), (3, "stone"), (4, "bag")):
            points = " ".join(f"{sx(r[0]):.1f},{sy(r[column]):.1f}" for r in rows)
            if points:
                out.append(f'<polyline points="{points}" fill="none" stroke="{COLOURS[name]}" stroke-width="1.5"/>')
        for j, m in enumerate(level["milestones"]):
            mx = sx(m["minute"])
            out.append(f'<line x1="{mx:.1f}" y1="{y0}" x2="{mx:.1f}" y2="{y0 + panel}" stroke="#c0392b" '
                       f'stroke-width="0.6" stroke-dasharray="2,2"/>')
            out.append(f'<text transform="translate({mx + 2:.1f},{y0 + 8 + (j % 3) * 0}) rotate(90)" '
                       f'font-size="9" fill="#c0392b">{escape(m["name"])}</text>')
        out.append(f'<text x="{left + w / 2}" y="{y0 + panel + 28}" text-anchor="middle">game minutes</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def page(report, svg_name):
    lines = ["# Balance: how long the levels take",
             "",
             "Written by `bash scripts/balance.sh` from one autopilot run over the whole game from a fresh save",
             "(`orvane --headless --autoplay-levels 3 --autoplay-report FILE`). The autopilot plays with a",
             "player's inputs only (the stick, taps on the HUD, a finger on the battlefield) and sees what a",
             "player sees; it plans like a first-time player who never gets lost. The run is a replay: the same",
             "save gives the same run and the same page.",
             "",
             "## The designed windows",
             "",
             "Set before the levels were tuned from the runs. The autopilot walks the shortest way, wastes no",
             "taps and reads each price once, so it needs about half to two thirds of the time docs/ECONOMY.md",
             "estimates for a first-time person (level 1 10-15 minutes, level 2 30-45, level 3 40-60).",
             "",
             "| level | window (game minutes) | what fills it | the run | |",
             "|---|---|---|---|---|"]
    by_level = {}
    for level in report["levels"]:
        by_level.setdefault(level["level"], level)
    for n, (lo, hi, what) in WINDOWS.items():
        level = by_level.get(n)
        run = f'{level["minutes"]:.1f}' if level else "not reached"
        v = verdict(n, level["minutes"], level["finished"]) if level else "not reached"
        lines.append(f"| {n} | {lo:g}-{hi:g} | {what} | {run} | {v} |")
    lines += ["", f'The run: {"finished" if report["succeeded"] else "did not finish"} ({report["stopped"]}).', "",
              "## What the runs showed", "", " ".join(NOTES), "",
              f"![Resources and milestones over time per level]({svg_name})", "",
              "The plot shows the stored inventory (coins, emeralds, stone) and the bag over each level's game",
              "minutes, the designed window shaded and each milestone as a dashed line.", ""]
    for level in report["levels"]:
        n = level["level"]
        lines += [f'## {NAMES.get(n, "Level %d" % n)}', ""]
        lines.append(f'{level["minutes"]:.1f} game minutes, {verdict(n, level["minutes"], level["finished"])}; '
                     f'{level["blocksMined"]} blocks mined, {level["dumpTrips"]} dump trips, '
                     f'{level["battlesWon"]} {"battle" if level["battlesWon"] == 1 else "battles"} won and '
                     f'{level["battlesLost"]} lost; the longest stretch with '
                     f'nothing to do {level["longestIdleMinutes"]:.2f} minutes.')
        lines += ["", "| milestone | minute |", "|---|---|"]
        lines += [f'| {m["name"]} | {m["minute"]:.2f} |' for m in level["milestones"]]
        kinds = ["coins", "emeralds", "stone"]
        lines += ["", "| | " + " | ".join(kinds) + " |", "|---|" + "---|" * len(kinds)]
        lines.append("| earned | " + " | ".join(str(level["earned"][k]) for k in kinds) + " |")
        lines.append("| spent | " + " | ".join(str(level["spent"][k]) for k in kinds) + " |")
        by = level["minutesBy"]
        lines += ["", "Time: " + ", ".join(f"{k} {v:.2f} min" for k, v in by.items()) + "."]
        if level["stuck"]:
            lines += ["", "Where it gave something up:", ""]
            lines += [f'- cell {s["cell"][0]},{s["cell"][1]} at minute {s["minute"]:.2f}: {s["what"]}'
                      for s in level["stuck"]]
        lines.append("")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: balance.py REPORT.json PAGE.md PLOT.svg")
    report_path, page_path, svg_path = sys.argv[1:]
    with open(report_path, encoding="utf-8") as f:
        report = json.load(f)
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(plot(report["levels"]))
    import os
    svg_name = os.path.relpath(svg_path, os.path.dirname(os.path.abspath(page_path)))
    with open(page_path, "w", encoding="utf-8") as f:
        f.write(page(report, svg_name))


if __name__ == "__main__":
    main()
