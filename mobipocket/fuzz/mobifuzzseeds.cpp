// Writes a few small books into a folder, the starting corpus of the fuzzer.

#include "mobiwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace MobiWriter;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Exactly one folder; an option ("--help" or any other) is never taken
    // for the name of a folder to create.
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: mobifuzzseeds FOLDER\n");
        return 1;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "mobifuzzseeds: cannot create %s\n", argv[1]);
        return 1;
    }

    const QByteArray text = "<html><head><dc:title>Seed</dc:title><dc:creator>Writer</dc:creator></head>"
                            "<body>Some text, some more text, and a last bit of text.\n</body></html>\n";
    Record0 header;
    header.textRecordSize = 64;
    header.exth = {{100, "Anne"}, {105, "Seeds"}, {202, be32(1)}};
    QList<QPair<QString, QByteArray>> books;
    books.append({QStringLiteral("palmdoc"),
                  palmDocBook(text, header, {imageRecord(Qt::red, 2, 2), imageRecord(Qt::blue, 2, 2, "BMP")})});
    Record0 plain;
    plain.compression = 1;
    plain.totalSize = 120;
    books.append({QStringLiteral("stored"), storedBook({text.left(40), text.mid(40)}, plain)});
    Record0 huff;
    huff.textRecordSize = 64;
    books.append({QStringLiteral("huffdic"), huffdicBook(text, huff)});

    // A PalmDOC book whose record table makes its first text record claim
    // 900 MB: each record runs to the start of the next.
    {
        Record0 big;
        big.textRecordSize = 64;
        QByteArray book = palmDocBook(text, big);
        putBE32(book, 78 + 8 * 2, 900u * 1000 * 1000);
        books.append({QStringLiteral("palmdoc-huge-record"), book});
    }
    // A HUFF/CDIC book whose record table names its one dictionary record
    // again and again, each name followed by one past it (an empty record).
    {
        const HuffdicWriter writer({{"Seed ", true}, {"text.\n", true}}, {1, 1}, 1);
        const QList<QByteArray> dicts = writer.cdicRecords();
        const int copies = 32;
        Record0 shared;
        shared.compression = 0x4448;
        shared.textRecordCount = 1;
        shared.huffIndex = 2;
        shared.huffCount = quint32(1 + dicts.size() + 2 * (copies - 1));
        QList<QByteArray> records{shared.build(), writer.encode({0, 1, 0, 1}), writer.huffRecord()};
        records += dicts;
        const int entries = records.size() + 2 * (copies - 1);
        QList<quint32> offsets;
        quint32 at = 78 + 8 * quint32(entries);
        for (const QByteArray &r : records) {
            offsets.append(at);
            at += quint32(r.size());
        }
        const quint32 dictAt = offsets.last();
        for (int k = 1; k < copies; ++k)
            offsets << at << dictAt;
        QByteArray book = pdbHeader(offsets);
        for (const QByteArray &r : records)
            book += r;
        books.append({QStringLiteral("huffdic-shared-dictionaries"), book});
    }

    // A book whose records after the text alternate between two offsets, so
    // that every other one holds all the bytes up to the second offset: the
    // image search once read each of them whole.
    {
        Record0 head;
        head.compression = 1;
        head.textRecordCount = 1;
        const QByteArray record0 = head.build();
        const int entries = 1000;
        const quint32 first = 78 + 8 * entries;
        const quint32 low = first + quint32(record0.size()) + 3;
        const quint32 high = low + 4096;
        QList<quint32> offsets{first, low - 3};
        while (offsets.size() < entries)
            offsets << (offsets.size() % 2 ? high : low);
        QByteArray book = pdbHeader(offsets) + record0 + "abc";
        book.resize(int(high) + 16);
        books.append({QStringLiteral("alternating-image-records"), book});
    }

    for (const auto &book : books) {
        QFile f(dir.filePath(book.first));
        if (!f.open(QIODevice::WriteOnly) || f.write(book.second) != book.second.size()) {
            std::fprintf(stderr, "mobifuzzseeds: cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
