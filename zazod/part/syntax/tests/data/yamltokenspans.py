#!/usr/bin/env python3
# Where PyYAML's scanner sees the pieces of YAML files.
#
# Reads file paths from standard input, one a line, and prints for each
# UTF-8 file the scanner reads to its end:
#   F <path>
#   <marks>            one line per source line, one mark per UTF-16 unit
# with the marks
#   k  a mapping key (a scalar right after a key token)
#   s  a quoted scalar, or a block scalar from its indicator to its last line
#   a  an anchor or an alias
#   t  a tag
#   c  a comment: from a "#" outside every token, at a line start or after
#      white space, to the line end (the scanner skips comments, so they
#      are what lies between its tokens)
#   .  anything else: plain values, indicators, white space
# Directives and document markers count as anything else.

import spanoutput
import yaml


def marks_of(text):
    marks = ['.'] * len(text)
    covered = [False] * len(text)
    tokens = list(yaml.scan(text, Loader=yaml.SafeLoader))
    after_key = False
    for token in tokens:
        begin, end = token.start_mark.index, token.end_mark.index
        for i in range(begin, end):
            covered[i] = True
        mark = None
        if isinstance(token, yaml.ScalarToken):
            if after_key:
                mark = 'k'
            elif token.style in ("'", '"', '|', '>'):
                mark = 's'
        elif isinstance(token, (yaml.AnchorToken, yaml.AliasToken)):
            mark = 'a'
        elif isinstance(token, yaml.TagToken):
            mark = 't'
        after_key = isinstance(token, yaml.KeyToken)
        if mark:
            marks[begin:end] = mark * (end - begin)
    # Comments: a "#" that no token covers, after white space or at a line
    # start, up to the line end.
    i = 0
    while i < len(text):
        if text[i] == '#' and not covered[i] and (i == 0 or text[i - 1] in ' \t\n'):
            end = text.find('\n', i)
            end = len(text) if end < 0 else end
            marks[i:end] = 'c' * (end - i)
            i = end
        else:
            i += 1
    # A block scalar ends with its last line break: the line end itself is
    # no character of any line.
    return marks


def main():
    def marks(text, data):
        if text.startswith('\ufeff'):
            raise ValueError('byte-order mark')
        return marks_of(text)
    spanoutput.run(marks, (yaml.YAMLError, ValueError), refuse_tabs=True)


if __name__ == '__main__':
    main()
