#!/usr/bin/env python3
# Where clang's own lexer sees strings, comments, numbers and keywords in C
# and C++ source files.
#
#   ctokenspans.py c|c++ < paths
#
# Reads file paths from standard input, one a line, and prints for each file
# it could lex:
#   F <path>
#   <marks>            one line per source line, one mark per UTF-16 unit
# with the marks
#   s  string or character literal (prefix and user-defined suffix included)
#   c  comment
#   n  preprocessing number
#   k  keyword
#   p  other text of a preprocessor directive (its keywords are not compared:
#      the directive is not lexed as code)
#   x  not compared: header names and the text of #error, #warning and
#      #pragma lines, which are no tokens of the language
#   .  anything else
#
# Strings, comments and numbers come from "clang -Xclang -dump-raw-tokens",
# which lexes every line, the skipped groups of #if included, and reports the
# white space between tokens too, so that every token ends where the next
# one begins. Keywords come from "clang -Xclang -dump-tokens" over a copy of
# the file whose directives are blanked out, so that no macro and no header
# changes what the lexer sees. Files that are not UTF-8, that hold a carriage
# return, or that clang cannot read are left out.

import os
import re
import subprocess
import sys
import tempfile

STANDARDS = {'c': ('c', '-std=c17'), 'c++': ('c++', '-std=c++20')}
# A token line: kind, spelling, flags (a spelling with line splices comes
# again as "UnClean" with its source text), location.
TOKEN = re.compile(r"^(\w+) '(.*?)'\t(?: \[(?:\w+|UnClean='.*?')\])*\tLoc=<([^\n]*):(\d+):(\d+)>$", re.M | re.S)
WORD = re.compile(r'[A-Za-z_][A-Za-z0-9_]*\Z')
LITERALS = ('string_literal', 'char_constant')
UNCOMPARED_DIRECTIVES = re.compile(rb'#\s*(include|include_next|import|error|warning|pragma)\b')


def run_clang(language, path, dump):
    lang, std = STANDARDS[language]
    result = subprocess.run(['clang', '-fsyntax-only', '-ferror-limit=0', '-w', '-x', lang, std, '-Xclang', dump,
                             path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out = result.stderr.decode('utf-8', 'replace') + result.stdout.decode('utf-8', 'replace')
    return [(m.group(1), m.group(2), m.group(3), int(m.group(4)), int(m.group(5))) for m in TOKEN.finditer(out)]


def line_starts(data):
    starts = [0]
    i = data.find(b'\n')
    while i >= 0:
        starts.append(i + 1)
        i = data.find(b'\n', i + 1)
    return starts


def ends_directive(data, begin, end):
    """Whether white space data[begin:end] holds a line end that is no line
    splice."""
    i = data.find(b'\n', begin, end)
    while i >= 0:
        if i == 0 or data[i - 1:i] != b'\\':
            return True
        i = data.find(b'\n', i + 1, end)
    return False


def marks_of(language, path):
    with open(path, 'rb') as f:
        data = f.read()
    if b'\r' in data:
        return None
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError:
        return None
    starts = line_starts(data)
    raw = run_clang(language, path, '-dump-raw-tokens')
    if not raw and data.strip():
        return None
    marks = bytearray(b'.') * len(data)
    offsets = [starts[line - 1] + column - 1 for _, _, _, line, column in raw]
    offsets.append(len(data))
    directives = []  # (begin, end, compared)
    directive = None
    for i, (kind, spelling, _, line, column) in enumerate(raw):
        begin, end = offsets[i], offsets[i + 1]
        # A token that follows a line splice begins, for clang, at the
        # splice's backslash: the splice belongs to no token.
        while data[begin:begin + 2] == b'\\\n' and begin < end:
            begin += 2
        if kind == 'comment':
            marks[begin:end] = b'c' * (end - begin)
        elif kind.endswith(LITERALS):
            marks[begin:end] = b's' * (end - begin)
        elif kind == 'numeric_constant':
            marks[begin:end] = b'n' * (end - begin)
        # A directive: from a "#" that begins a line to the first line end
        # that is not spliced and not inside a comment.
        if kind == 'hash' and directive is None and data[starts[line - 1]:begin].strip() == b'':
            directive = begin
        elif directive is not None and kind == 'unknown' and ends_directive(data, begin, end):
            directives.append((directive, begin))
            directive = None
    if directive is not None:
        directives.append((directive, len(data)))

    blanked = bytearray(data)
    for begin, end in directives:
        compared = not UNCOMPARED_DIRECTIVES.match(data, begin)
        for i in range(begin, end):
            if marks[i] == ord('c'):
                continue
            if not compared:
                marks[i] = ord('x')
            elif marks[i] == ord('.'):
                marks[i] = ord('p')
            if data[i] != ord('\n'):
                blanked[i] = ord(' ')

    with tempfile.NamedTemporaryFile(suffix='.c' if language == 'c' else '.cpp', delete=False) as copy:
        copy.write(blanked)
    try:
        cooked = run_clang(language, copy.name, '-dump-tokens')
    finally:
        os.unlink(copy.name)
    for kind, spelling, file, line, column in cooked:
        if file != copy.name or kind in ('identifier', 'raw_identifier') or not WORD.match(spelling):
            continue
        begin = starts[line - 1] + column - 1
        if data[begin:begin + len(spelling)] == spelling.encode():
            marks[begin:begin + len(spelling)] = b'k' * len(spelling)

    lines = []
    for number, start in enumerate(starts):
        end = starts[number + 1] - 1 if number + 1 < len(starts) else len(data)
        line_text = data[start:end].decode('utf-8')
        units = []
        at = start
        for ch in line_text:
            mark = chr(marks[at])
            units.append(mark * (2 if ord(ch) > 0xFFFF else 1))
            at += len(ch.encode('utf-8'))
        lines.append(''.join(units))
    return lines


def main():
    language = sys.argv[1]
    out = sys.stdout
    for path in sys.stdin.read().split('\n'):
        if not path:
            continue
        lines = marks_of(language, path)
        if lines is None:
            continue
        out.write('F %s\n' % path)
        for line in lines:
            out.write(line + '\n')


if __name__ == '__main__':
    main()
