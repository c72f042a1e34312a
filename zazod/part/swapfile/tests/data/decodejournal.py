#!/usr/bin/env python3
# Reads a journal file as the format describes it (Qt data stream, big
# endian: byte arrays as a 32-bit length and the bytes, ints as signed 32-bit,
# a record type as one signed byte) and prints one line per field or record.
import struct
import sys


def main(path):
    data = open(path, 'rb').read()
    pos = 0

    def take(fmt):
        nonlocal pos
        size = struct.calcsize(fmt)
        if pos + size > len(data):
            raise ValueError('cut at byte %d' % pos)
        values = struct.unpack(fmt, data[pos:pos + size])
        pos += size
        return values

    def byte_array():
        nonlocal pos
        (length,) = take('>I')
        if length == 0xFFFFFFFF:
            return None
        if pos + length > len(data):
            raise ValueError('cut at byte %d' % pos)
        value = data[pos:pos + length]
        pos += length
        return value

    print('tag %s' % byte_array().decode('ascii'))
    print('digest %s' % byte_array().hex())
    while pos < len(data):
        (kind,) = take('>b')
        letter = chr(kind)
        if letter in 'SEN':
            print(letter)
        elif letter == 'W':
            print('W %d %d' % take('>ii'))
        elif letter == 'U':
            print('U %d' % take('>i'))
        elif letter == 'I':
            line, column = take('>ii')
            print('I %d %d %s' % (line, column, byte_array().decode('utf-8')))
        elif letter == 'R':
            print('R %d %d %d' % take('>iii'))
        elif letter == 'L':
            print('L %d %d' % take('>ii'))
        elif letter == 'A':
            line, count = take('>ii')
            texts = [byte_array() for _ in range(count)]
            print('A %d %d' % (line, count))
            for text in texts:
                print('> %s' % ('' if text is None else text.decode('utf-8')))
        else:
            print('? %d' % kind)


if __name__ == '__main__':
    main(sys.argv[1])
