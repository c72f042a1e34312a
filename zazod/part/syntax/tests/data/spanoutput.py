# What the reference scripts of the syntax tests share: reading file paths
# from standard input, one a line, and writing for each file they could
# read
#   F <path>
#   <marks>            one line per source line, one mark per UTF-16 unit
# Files that are not UTF-8, that hold a carriage return (or, when asked, a
# tab) or that begin with a byte-order mark are left out.

import sys


def write_lines(out, text, marks):
    """Writes the marks of text (one per character) line by line, twice
    for a character outside the Basic Multilingual Plane."""
    line = []
    for ch, mark in zip(text, marks):
        if ch == '\n':
            out.write(''.join(line) + '\n')
            line = []
        else:
            line.append(mark * (2 if ord(ch) > 0xFFFF else 1))
    out.write(''.join(line) + '\n')


def per_character(text, byte_marks):
    """Marks per character from marks per UTF-8 byte: each character takes
    the mark of its first byte."""
    marks = []
    at = 0
    for ch in text:
        marks.append(chr(byte_marks[at]))
        at += len(ch.encode('utf-8'))
    return marks


def run(marks_of, errors, refuse_tabs=False):
    """Calls marks_of(text, data) for every readable file; it returns one
    mark per character, or raises one of errors for a file to leave out."""
    out = sys.stdout
    for path in sys.stdin.read().split('\n'):
        if not path:
            continue
        try:
            with open(path, 'rb') as f:
                data = f.read()
            if b'\r' in data or (refuse_tabs and b'\t' in data) or data.startswith(b'\xef\xbb\xbf'):
                continue
            text = data.decode('utf-8')
            marks = marks_of(text, data)
        except (OSError, UnicodeDecodeError) + tuple(errors):
            continue
        out.write('F %s\n' % path)
        write_lines(out, text, marks)
