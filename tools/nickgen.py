#!/usr/bin/env python3
"""Writes the enemies' built-in nickname list (src/fighters/names/NicknameList.inc).

The names are made from our own word and syllable lists: gamer tags of a nail-and-handbag brawl. The list has
1,183 comma-separated entries: at most 22 characters, exactly 306 longer than 12, and two names written twice
(the list carries two repeats; the draw treats every entry on its own). The output is fixed
by the seed, so running it again writes the same file.

    tools/nickgen.py [OUT]
"""
import random
import sys

TOTAL = 1183
LONG = 306          # entries longer than the enemies' cut of 12 characters
LONGEST = 22
REPEATS = 2
SEED = 2612

ADJECTIVES = [
    "Pink", "Glam", "Shiny", "Sassy", "Fierce", "Wild", "Lucky", "Sparkly", "Mighty", "Tiny", "Sneaky", "Brave",
    "Fancy", "Grumpy", "Sleepy", "Spicy", "Sweet", "Bold", "Rapid", "Glitter", "Velvet", "Neon", "Candy",
    "Cosmic", "Frosty", "Sunny", "Stormy", "Silky", "Bubbly", "Zesty", "Jolly", "Witty", "Dizzy", "Fluffy",
    "Golden", "Silver", "Ruby", "Minty", "Peachy", "Lemon", "Cherry", "Berry", "Royal", "Rogue", "Savage",
    "Chic", "Posh", "Punk", "Retro", "Turbo", "Hyper", "Mega", "Ultra", "Super", "Crazy", "Salty", "Rosy",
]
NOUNS = [
    "Claw", "Nail", "Talon", "Purse", "Handbag", "Clutch", "Tote", "Heel", "Lipstick", "Gloss", "Blush",
    "Diva", "Queen", "Princess", "Duchess", "Kitty", "Tiger", "Panther", "Fox", "Vixen", "Bunny", "Swan",
    "Pixie", "Fairy", "Witch", "Ninja", "Brawler", "Boxer", "Champ", "Rebel", "Storm", "Comet", "Star",
    "Spark", "Flash", "Blade", "Mace", "Axe", "Dagger", "Shield", "Suitcase", "Banana", "Cupcake", "Muffin",
    "Donut", "Cookie", "Bonbon", "Sprinkle", "Ribbon", "Bow", "Glove", "Boots", "Sneaker", "Crown", "Tiara",
    "Pearl", "Gem", "Jewel", "Charm", "Locket", "Poodle", "Pony", "Unicorn", "Dragon", "Rocket", "Punch",
    "Slap", "Kick", "Jab", "Swipe", "Scratch", "Smash", "Dash", "Pose", "Twirl",
]
SUFFIXES = ["", "", "", "X", "Z", "xo", "99", "007", "42", "21", "2000", "_", "ie", "y", "o", "Pro", "GG", "Max"]
SYLLABLES = ["ka", "mi", "lo", "ra", "zu", "bel", "na", "ti", "so", "ri", "vee", "lu", "pa", "chi", "ko", "ma",
             "ze", "fi", "no", "ya", "sha", "ro", "bi", "ni", "ta", "lia", "ne", "do", "ki", "mo"]
JOINERS = ["", "", "_", "The", "Of", "x"]


def short_name(rng):
    """Up to 12 characters."""
    kind = rng.randrange(4)
    if kind == 0:
        name = rng.choice(ADJECTIVES) + rng.choice(NOUNS)
    elif kind == 1:
        name = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(2, 3))).capitalize()
        name += rng.choice(SUFFIXES)
    elif kind == 2:
        name = rng.choice(NOUNS) + rng.choice(SUFFIXES)
    else:
        name = rng.choice(NOUNS) + str(rng.randint(1, 999))
    return name


def long_name(rng):
    """13 to 22 characters."""
    kind = rng.randrange(3)
    if kind == 0:
        name = rng.choice(ADJECTIVES) + rng.choice(ADJECTIVES) + rng.choice(NOUNS)
    elif kind == 1:
        name = rng.choice(NOUNS) + rng.choice(JOINERS) + rng.choice(ADJECTIVES) + rng.choice(NOUNS)
    else:
        name = "".join(rng.choice(SYLLABLES) for _ in range(3)).capitalize() + rng.choice(["The", "_"]) + \
            rng.choice(NOUNS) + rng.choice(SUFFIXES)
    return name


def generate():
    rng = random.Random(SEED)
    seen = set()
    shorts, longs = [], []
    # One name of exactly the longest length, so the list's longest entry is 22 characters.
    longest = "SparklyGlitterHandbag"
    longest += "s" * (LONGEST - len(longest))
    longs.append(longest)
    seen.add(longest)
    while len(longs) < LONG:
        name = long_name(rng)
        if 12 < len(name) <= LONGEST and name not in seen:
            seen.add(name)
            longs.append(name)
    while len(shorts) < TOTAL - LONG - REPEATS:
        name = short_name(rng)
        if 3 <= len(name) <= 12 and name not in seen:
            seen.add(name)
            shorts.append(name)
    names = shorts + longs
    rng.shuffle(names)
    # Two short names written a second time, further down the list.
    for name in rng.sample(shorts, REPEATS):
        names.insert(rng.randrange(len(names) // 2, len(names)), name)
    assert len(names) == TOTAL
    assert all("," not in n for n in names)
    assert max(len(n) for n in names) == LONGEST
    assert sum(1 for n in names if len(n) > 12) == LONG
    return names


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "src/fighters/names/NicknameList.inc"
    names = generate()
    lines = []
    line = ""
    for i, name in enumerate(names):
        piece = name + ("," if i + 1 < len(names) else "")
        if len(line) + len(piece) > 100:
            lines.append(line)
            line = ""
        line += piece
    lines.append(line)
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Written by tools/nickgen.py; edit the generator, not this file.\n")
        f.write("// The enemies' nicknames: one string, entries split at every comma.\n")
        for l in lines:
            f.write('"' + l + '"\n')


if __name__ == "__main__":
    main()
