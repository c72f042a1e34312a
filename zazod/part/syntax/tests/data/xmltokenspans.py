#!/usr/bin/env python3
# Where Python's expat parser sees the pieces of XML files.
#
# Reads file paths from standard input, one a line, and prints for each
# well-formed UTF-8 file:
#   F <path>
#   <marks>            one line per source line, one mark per UTF-16 unit
# with the marks
#   t  a start, end or empty-element tag (its names, "=", white space, "<",
#      ">")
#   s  an attribute value with its quotes
#   c  a comment
#   d  a CDATA section with its markers
#   p  the XML declaration or a processing instruction
#   y  the document type declaration
#   e  a character or entity reference, in text or in an attribute value
#   .  character data
# Every event of the parser begins at the byte the parser reports for it and
# ends where the next one begins. Attribute values are found inside the tag
# the parser reported, which it has checked to be well formed.

import re
import spanoutput
import xml.parsers.expat

ATTRIBUTE = re.compile(rb'''\s+[^\s=]+\s*=\s*("[^"]*"|'[^']*')''')
REFERENCE = re.compile(rb'&[^;\s]*;')


def events_of(data):
    parser = xml.parsers.expat.ParserCreate()
    events = []

    def at(kind):
        def handler(*args):
            events.append((parser.CurrentByteIndex, kind))
        return handler

    parser.StartElementHandler = at('t')
    parser.EndElementHandler = at('t')
    parser.CharacterDataHandler = at('.')
    parser.CommentHandler = at('c')
    parser.ProcessingInstructionHandler = at('p')
    parser.XmlDeclHandler = at('p')
    parser.StartCdataSectionHandler = at('d')
    parser.EndCdataSectionHandler = at('d>')
    parser.StartDoctypeDeclHandler = at('y')
    parser.EndDoctypeDeclHandler = at('y>')
    parser.DefaultHandler = at('?')
    parser.Parse(data, True)
    return events


def marks_of(data):
    events = events_of(data)
    marks = bytearray(b'.') * len(data)
    inside_cdata = False
    inside_doctype = False
    for i, (begin, kind) in enumerate(events):
        end = len(data)
        for later, _ in events[i + 1:]:
            if later > begin:
                end = later
                break
        if begin < 0 or end <= begin:
            continue
        if kind == 'd':
            inside_cdata = True
        elif kind == 'y':
            # The parser reports the declaration at its internal subset or
            # its end; it begins at "<!DOCTYPE".
            inside_doctype = True
            start = data.rfind(b'<!DOCTYPE', 0, begin + 1)
            if start >= 0:
                marks[start:begin] = b'y' * (begin - start)
        if kind == 'd>':
            # The closing marker of the section.
            marks[begin:begin + 3] = b'ddd'
            inside_cdata = False
            continue
        if kind == 'y>':
            marks[begin:begin + 1] = b'y'
            inside_doctype = False
            continue
        if inside_cdata:
            marks[begin:end] = b'd' * (end - begin)
            continue
        if inside_doctype and kind != 'c' and kind != 'p':
            marks[begin:end] = b'y' * (end - begin)
            continue
        if kind in ('.', '?'):
            # A reference in text: the parser gives it an event of its own.
            piece = data[begin:end]
            if piece.startswith(b'&'):
                stop = piece.find(b';') + 1
                marks[begin:begin + stop] = b'e' * stop
            continue
        if kind == 't' and data[begin:begin + 1] != b'<':
            # The end of an empty-element tag comes after its "/>".
            continue
        marks[begin:end] = kind.encode() * (end - begin)
        if kind == 't':
            tag_end = data.find(b'>', begin)
            for match in ATTRIBUTE.finditer(data, begin, tag_end + 1):
                marks[match.start(1):match.end(1)] = b's' * (match.end(1) - match.start(1))
                for reference in REFERENCE.finditer(data, match.start(1), match.end(1)):
                    marks[reference.start():reference.end()] = b'e' * (reference.end() - reference.start())
            # Text after the tag belongs to the next event.
            marks[tag_end + 1:end] = b'.' * (end - tag_end - 1)
    return marks


def main():
    spanoutput.run(lambda text, data: spanoutput.per_character(text, marks_of(data)),
                   (xml.parsers.expat.ExpatError, ValueError))


if __name__ == '__main__':
    main()
