#!/usr/bin/env python3
"""Writes the demo's line-up files 2.dat to 20.dat.

Every rider rides exactly three of the six regular heats, no heat has more
than ten riders, heat sizes differ by at most one, and the lanes are rotated
so that nobody always starts from the same box.
"""
import os
import sys


def lineups(n):
    slots = 3 * n
    capacity = [slots // 6 + (1 if h < slots % 6 else 0) for h in range(6)]
    heats = [[] for _ in range(6)]
    for rider in range(1, n + 1):
        # the three heats with most room left; ties go to the heat after the
        # rider's previous one so that heats mix
        order = sorted(range(6), key=lambda h: (-capacity[h], (h - rider) % 6))
        chosen = order[:3]
        for h in chosen:
            heats[h].append(rider)
            capacity[h] -= 1
    assert all(c == 0 for c in capacity), (n, capacity)
    # Rotate each heat's order so that riders meet lanes they have not had.
    result = []
    had = {r: set() for r in range(1, n + 1)}
    for riders in heats:
        def repeats(shift):
            order = riders[shift:] + riders[:shift]
            return sum(lane in had[r] for lane, r in enumerate(order))
        shift = min(range(len(riders)), key=repeats) if riders else 0
        order = riders[shift:] + riders[:shift]
        for lane, r in enumerate(order):
            had[r].add(lane)
        result.append(order)
    return result


def main(folder):
    for n in range(2, 21):
        lines = ["".join(f"{r}," for r in heat) for heat in lineups(n)]
        with open(os.path.join(folder, f"{n}.dat"), "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("cp1250"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "demo/data")
