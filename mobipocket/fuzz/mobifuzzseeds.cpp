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

    for (const auto &book : books) {
        QFile f(dir.filePath(book.first));
        if (!f.open(QIODevice::WriteOnly) || f.write(book.second) != book.second.size()) {
            std::fprintf(stderr, "mobifuzzseeds: cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
