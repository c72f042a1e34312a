#!/usr/bin/env python3
# Where Python's own tokenizer sees strings and comments in source files.
#
# Reads file paths from standard input, one a line, and prints for each file
# it could tokenize:
#   F <path>
#   <line> <s|c> <start> <end>     one per run of string or comment characters
# with 1-based line numbers and 0-based columns counted in UTF-16 units,
# lines split at "\n" after "\r\n" and "\r" became "\n". Files that are not
# UTF-8 or that the tokenizer rejects are left out.
#
# f-strings are reported the way Python 3.12 tokenizes them: the text parts
# (the formatting text after a field's colon included) are string, a replacement field's braces,
# expression and conversion are not, and the strings inside the expression
# are string again. Older tokenizers give an f-string as one STRING token;
# its replacement fields are then found by tokenizing each field's text.

import bisect
import io
import re
import sys
import tokenize

STRING, COMMENT, OTHER = ord('s'), ord('c'), ord('.')
RUNS = re.compile(rb's+|c+')
SPLITS_FSTRINGS = hasattr(tokenize, 'FSTRING_START')


class Source:
    def __init__(self, text):
        self.text = text
        self.starts = [0]
        i = text.find('\n')
        while i >= 0:
            self.starts.append(i + 1)
            i = text.find('\n', i + 1)

    def offset(self, pos):
        row, col = pos
        return self.starts[row - 1] + col


def string_prefix(token_text):
    i = 0
    while i < len(token_text) and token_text[i] not in '\'"':
        i += 1
    return token_text[:i]


def field_spans(body, start):
    """The replacement field of an f-string body starting at body[start] ==
    '{': returns (end, spans) where end is the index after its closing brace
    and spans the (begin, end, kind) runs of the field: the field itself as
    OTHER, then the string text inside it (nested string literals and the
    formatting text after the colon)."""
    spans = []
    lines = body[start:].splitlines(keepends=True)
    line_starts = [0]
    for line in lines:
        line_starts.append(line_starts[-1] + len(line))

    def index(pos):
        return start + line_starts[pos[0] - 1] + pos[1]

    depth = 0
    tokens = tokenize.generate_tokens(io.StringIO(body[start:]).readline)
    for tok in tokens:
        if tok.type == tokenize.OP and tok.string in '([{':
            depth += 1
        elif tok.type == tokenize.OP and tok.string in ')]}':
            depth -= 1
            if depth == 0:
                end = index(tok.end)
                return end, [(start, end, OTHER)] + spans
        elif tok.type == tokenize.STRING:
            begin = index(tok.start)
            spans.append((begin, index(tok.end), STRING))
            if 'f' in string_prefix(tok.string).lower():
                spans.extend(fstring_fields(tok.string, begin))
        elif depth == 1 and tok.type == tokenize.OP and tok.string in (':', ':='):
            # The formatting text after the colon: text with nested fields up to the
            # closing brace of this field.
            i = index(tok.start) + 1
            text_start = i
            while i < len(body) and body[i] != '}':
                if body[i] == '{':
                    spans.append((text_start, i, STRING))
                    i, inner = field_spans(body, i)
                    spans.extend(inner)
                    text_start = i
                else:
                    i += 1
            spans.append((text_start, i, STRING))
            return i + 1, [(start, i + 1, OTHER)] + spans
    raise ValueError('unterminated replacement field')


def fstring_fields(token_text, base):
    """The runs of an f-string token's replacement fields as (begin, end,
    kind), offset by base: each field as OTHER followed by the string runs
    inside it."""
    prefix = string_prefix(token_text)
    raw = 'r' in prefix.lower()
    quote = token_text[len(prefix):len(prefix) + 3]
    if quote not in ('"""', "'''"):
        quote = quote[0]
    body_end = len(token_text) - len(quote)
    spans = []
    i = len(prefix) + len(quote)
    while i < body_end:
        ch = token_text[i]
        if ch == '\\' and not raw:
            if token_text.startswith('\\N{', i):
                i = token_text.index('}', i) + 1
            else:
                i += 1 if token_text[i + 1] in '{}' else 2
        elif token_text.startswith('{{', i) or token_text.startswith('}}', i):
            i += 2
        elif ch == '{':
            end, field = field_spans(token_text[:body_end], i)
            spans.extend((base + b, base + e, kind) for b, e, kind in field)
            i = end
        else:
            i += 1
    return spans


def labels(source):
    marks = bytearray([OTHER]) * len(source.text)
    # (begin, end, kind) in the order they are applied: enclosing runs first.
    spans = []
    fstrings = []  # per open f-string: [start offset, bracket depth, field start]
    interesting = (tokenize.COMMENT, tokenize.STRING)
    if SPLITS_FSTRINGS:
        interesting += (tokenize.FSTRING_START, tokenize.FSTRING_MIDDLE, tokenize.FSTRING_END)
    for tok in tokenize.generate_tokens(io.StringIO(source.text).readline):
        if tok.type not in interesting and not (fstrings and tok.type == tokenize.OP):
            continue
        begin, end = source.offset(tok.start), source.offset(tok.end)
        if tok.type == tokenize.COMMENT:
            spans.append((begin, end, COMMENT))
        elif tok.type == tokenize.STRING:
            spans.append((begin, end, STRING))
            if not SPLITS_FSTRINGS and 'f' in string_prefix(tok.string).lower():
                spans.extend(fstring_fields(tok.string, begin))
        elif tok.type == tokenize.OP:
            state = fstrings[-1]
            if tok.string in '([{':
                if state[1] == 0:
                    state[2] = begin
                state[1] += 1
            elif tok.string in ')]}':
                state[1] -= 1
                if state[1] == 0:
                    spans.append((state[2], end, OTHER))
        elif tok.type == tokenize.FSTRING_START:
            fstrings.append([begin, 0, -1])
        elif tok.type == tokenize.FSTRING_END:
            spans.append((fstrings.pop()[0], end, STRING))
        else:
            spans.append((begin, end, STRING))
    # Nested runs lie inside the runs that enclose them: applying them by
    # start, longer first, lets the innermost one decide.
    for b, e, kind in sorted(spans, key=lambda s: (s[0], -(s[1] - s[0]))):
        marks[b:e] = bytes([kind]) * (e - b)
    return marks


def report(path, out):
    with open(path, 'rb') as f:
        encoding, _ = tokenize.detect_encoding(f.readline)
    if encoding not in ('utf-8', 'utf-8-sig'):
        return
    with open(path, encoding=encoding, newline=None) as f:
        text = f.read()
    try:
        marks = labels(Source(text))
    except (tokenize.TokenError, SyntaxError, ValueError, IndexError):
        return
    out.write('F %s\n' % path)
    source = Source(text)
    ascii = text.isascii()
    for run in RUNS.finditer(marks):
        begin, end = run.span()
        row = bisect.bisect_right(source.starts, begin)
        line_start = source.starts[row - 1]
        while begin < end:
            line_end = text.find('\n', begin, end)
            stop = end if line_end < 0 else line_end
            if stop > begin:
                out.write('%d %s %d %d\n' % (row, chr(run.group()[0]), utf16(text, ascii, line_start, begin),
                                              utf16(text, ascii, line_start, stop)))
            if line_end < 0:
                break
            begin = line_start = line_end + 1
            row += 1


def utf16(text, ascii, line_start, offset):
    """The column of text[offset] in UTF-16 units from line_start."""
    column = offset - line_start
    if ascii:
        return column
    return column + sum(1 for ch in text[line_start:offset] if ord(ch) > 0xFFFF)


def main():
    out = sys.stdout
    for path in sys.stdin.read().split('\n'):
        if path:
            report(path, out)


if __name__ == '__main__':
    main()
