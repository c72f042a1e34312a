#!/usr/bin/env python3
# Where Python's json module sees strings, numbers and literals in JSON
# files.
#
# Reads file paths from standard input, one a line, and prints for each file
# that is valid JSON after RFC 8259 (json.loads accepts it, with no NaN or
# Infinity):
#   F <path>
#   <marks>            one line per source line, one mark per UTF-16 unit
# with "s" for a string (member names included), "n" for a number, "k" for
# true, false and null and "." for anything else. The scan walks the text
# the way the RFC's grammar does and takes the end of every string from
# json.decoder.scanstring and of every number from the module's own number
# expression, so the positions are the module's.

import json
import json.decoder
import json.scanner
import spanoutput

WHITESPACE = ' \t\n\r'
LITERALS = ('true', 'false', 'null')


def refuse(name):
    raise ValueError('not JSON: ' + name)


def marks_of(text):
    marks = ['.'] * len(text)
    i = 0
    n = len(text)
    while i < n:
        ch = text[i]
        if ch in WHITESPACE or ch in '{}[],:':
            i += 1
        elif ch == '"':
            _, end = json.decoder.scanstring(text, i + 1, True)
            marks[i:end] = 's' * (end - i)
            i = end
        else:
            for literal in LITERALS:
                if text.startswith(literal, i):
                    marks[i:i + len(literal)] = 'k' * len(literal)
                    i += len(literal)
                    break
            else:
                match = json.scanner.NUMBER_RE.match(text, i)
                if not match:
                    raise ValueError('unexpected character at %d' % i)
                marks[i:match.end()] = 'n' * (match.end() - i)
                i = match.end()
    return ''.join(marks)



def main():
    def marks(text, data):
        json.loads(text, parse_constant=refuse)
        return marks_of(text)
    spanoutput.run(marks, (ValueError, RecursionError))


if __name__ == '__main__':
    main()
