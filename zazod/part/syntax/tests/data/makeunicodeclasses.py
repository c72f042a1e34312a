#!/usr/bin/env python3
"""Writes unicodeclasses.txt: the character classes the highlighting rules use,
for every code point of the Basic Multilingual Plane, as runs of one class.

Classes: D decimal digit (Nd), L letter (L*), M combining mark (M*),
S white space (Z*, U+0009..U+000D, U+0085), U unassigned (Cn), O anything else.
Surrogates are left out.
"""
import unicodedata


def klass(cp):
    if 0x9 <= cp <= 0xD or cp == 0x85:
        return 'S'
    cat = unicodedata.category(chr(cp))
    if cat == 'Nd':
        return 'D'
    if cat[0] == 'L':
        return 'L'
    if cat[0] == 'M':
        return 'M'
    if cat[0] == 'Z':
        return 'S'
    if cat == 'Cn':
        return 'U'
    return 'O'


def main():
    runs = []
    for cp in range(0x10000):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        k = klass(cp)
        if runs and runs[-1][2] == k and runs[-1][1] == cp - 1:
            runs[-1][1] = cp
        else:
            runs.append([cp, cp, k])
    with open('unicodeclasses.txt', 'w') as out:
        out.write('# Unicode %s; first last class\n' % unicodedata.unidata_version)
        for first, last, k in runs:
            out.write('%04X %04X %s\n' % (first, last, k))


if __name__ == '__main__':
    main()
