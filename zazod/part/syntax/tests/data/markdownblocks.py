#!/usr/bin/env python3
# The block structure the CommonMark reference parser cmark sees in
# Markdown files, line by line.
#
# Reads file paths from standard input, one a line, and prints for each
# UTF-8 file:
#   F <path>
#   <marks>            one line per source line, each line's mark repeated
#                      over its UTF-16 units
# with the marks
#   h  an ATX heading, or the underline of a setext heading
#   f  a line of a fenced or indented code block, its fences included
#   r  a thematic break
#   x  a line inside a list, not compared
#   .  anything else (empty lines always)
# from "cmark --to xml --sourcepos". Only blocks at the top of the document
# and in block quotes count: what is code inside a list item depends on the
# item's width, which a line-by-line reading cannot know.

import subprocess
import spanoutput
import xml.etree.ElementTree as ET

NS = '{http://commonmark.org/xml/1.0}'


def line_range(node):
    start, end = node.get('sourcepos').split('-')
    last, column = (int(n) for n in end.split(':'))
    # cmark ends some blocks at column 0 of the line after them.
    if column == 0:
        last -= 1
    return int(start.split(':')[0]), last


def walk(node, lines, marks, in_list):
    tag = node.tag[len(NS):] if node.tag.startswith(NS) else node.tag
    if tag == 'list' and not in_list:
        # Lines inside a list are not compared.
        first, last = line_range(node)
        for n in range(first, last + 1):
            marks[n - 1] = 'x'
        in_list = True
    if not in_list and node.get('sourcepos'):
        first, last = line_range(node)
        if tag == 'heading':
            if lines[first - 1].lstrip(' ').startswith('#'):
                marks[first - 1] = 'h'
            else:
                marks[last - 1] = 'h'
        elif tag == 'code_block':
            for n in range(first, last + 1):
                marks[n - 1] = 'f'
        elif tag == 'thematic_break':
            marks[first - 1] = 'r'
    for child in node:
        walk(child, lines, marks, in_list)


def main():
    def marks(text, data):
        result = subprocess.run(['cmark', '--to', 'xml', '--sourcepos'], input=data, stdout=subprocess.PIPE,
                                check=True)
        root = ET.fromstring(result.stdout)
        lines = text.split('\n')
        line_marks = ['.'] * len(lines)
        walk(root, lines, line_marks, False)
        # Each line's mark over its characters and its line end.
        return ''.join((mark if line.strip() else '.') * len(line) + '\n' for line, mark in zip(lines, line_marks))
    spanoutput.run(marks, (subprocess.CalledProcessError, ET.ParseError), refuse_tabs=True)


if __name__ == '__main__':
    main()
