// The document line buffer's file operations: the settings copied before a
// load or save, what a load writes back into the settings, missing files,
// directories, and whether the document's codec can hold the text.

#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"

#include <penna/message.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{
// A document that keeps what is posted to it.
class MessageDocument : public ZazodDocument
{
public:
    // Copies the values out before deleting the message, so the lists stay usable once it is gone.
    // The message belongs to this call, and whoever posted it must not touch it afterwards.
    bool postMessage(Penna::Message *message) override
    {
        texts << message->text();
        types << int(message->messageType());
        positions << int(message->position());
        autoHides << message->autoHide();
        delete message;
        return true;
    }

    // The four lists grow together: the same index in each belongs to the same message. The enum
    // values are kept as ints so that they compare directly with lists of literals.
    QStringList texts;
    QList<int> types;
    QList<int> positions;
    QList<int> autoHides;
};

// A short write counts as a failure. The file is opened without text mode, so "\r\n" and
// byte-order marks reach the disk as given, and it is truncated first, which lets data rows reuse
// one path.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void fill(ZazodBuffer &buffer, const QString &text)
{
    buffer.clear();
    buffer.startEditing();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            buffer.Zazod::TextBuffer::wrapLine(Penna::Cursor(i - 1, buffer.line(i - 1)->length()));
        buffer.insertText(Penna::Cursor(i, 0), lines.at(i));
    }
    buffer.finishEditing();
}
}

class ZazodBufferFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The buffer is given a pointer to the document, so the document is made first. The global
    // settings are shared by the whole process, so the values the rows rely on are set afresh
    // here.
    void init()
    {
        document.reset(new MessageDocument);
        buffer.reset(new ZazodBuffer(document.get()));
        ZazodDocumentConfig *settings = ZazodDocumentConfig::global();
        QVERIFY(settings);
        settings->setEncoding(QStringLiteral("UTF-8"));
        settings->setEol(0);
        settings->setBom(false);
        settings->setAllowEolDetection(true);
        settings->setNewLineAtEof(false);
    }
    void cleanup()
    {
        // The buffer goes first because it points to the document.
        buffer.reset();
        document.reset();
    }

    void missingFile();
    void directory();
    void load_data();
    void load();
    void save_data();
    void save();
    void saveClearsLoadFlags();
    void canEncode_data();
    void canEncode();

private:
    // One directory serves the whole run, so load.txt and save.txt are overwritten row by row.
    // Nothing may create missing.txt in it, or missingFile() would lose its case.
    QTemporaryDir dir;
    std::unique_ptr<MessageDocument> document;
    std::unique_ptr<ZazodBuffer> buffer;
};

// Opening a path that does not exist succeeds and leaves one empty line. The two old lines are
// there to show that the former text goes. The event is reported twice: as an opening error naming
// the path, and as one posted message.
void ZazodBufferFileTest::missingFile()
{
    fill(*buffer, QStringLiteral("old\ntext"));
    const QString path = dir.filePath(QStringLiteral("missing.txt"));
    QVERIFY(buffer->openFile(path, false));
    QCOMPARE(buffer->lines(), 1);
    QCOMPARE(buffer->text(), QString());
    QCOMPARE(buffer->highlightedUpTo(), 0);
    QVERIFY(document->openingError());
    QCOMPARE(document->openingErrorMessage(), QStringLiteral("The file %1 does not exist.").arg(path));
    QCOMPARE(document->texts, QStringList{QStringLiteral("New file")});
    QCOMPARE(document->types, QList<int>{2});
    QCOMPARE(document->positions, QList<int>{2});
    QCOMPARE(document->autoHides, QList<int>{1000});
}

// Unlike a missing file, a directory makes openFile() fail, yet the old text is cleared just the
// same, with neither an opening error nor a message.
void ZazodBufferFileTest::directory()
{
    fill(*buffer, QStringLiteral("old\ntext"));
    QVERIFY(!buffer->openFile(dir.path(), false));
    QCOMPARE(buffer->lines(), 1);
    QCOMPARE(buffer->text(), QString());
    QVERIFY(!document->openingError());
    QVERIFY2(document->texts.isEmpty(), qPrintable(document->texts.join(QLatin1Char('|'))));
}

void ZazodBufferFileTest::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("eolDetection");
    QTest::addColumn<bool>("bomBefore");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("eol");
    QTest::addColumn<bool>("bom");

    QTest::newRow("UTF-8 with a mark sets the mark") << QByteArray("\xEF\xBB\xBFh\xC3\xA9llo\n") << true << false
                                                     << QString::fromUtf8("h\xC3\xA9llo\n") << 0 << true;
    QTest::newRow("UTF-8 without a mark leaves it off") << QByteArray("plain\n") << true << false << "plain\n"
                                                        << 0 << false;
    QTest::newRow("a file without a mark never clears it") << QByteArray("plain\n") << true << true << "plain\n"
                                                           << 0 << true;
    QTest::newRow("DOS line ends detected") << QByteArray("a\r\nb\r\n") << true << false << "a\nb\n" << 1 << false;
    // Without detection the setting keeps the 0 from init(), but the text is still split at "\r\n"
    // with no "\r" left in the lines.
    QTest::newRow("DOS line ends without detection") << QByteArray("a\r\nb\r\n") << false << false << "a\nb\n"
                                                     << 0 << false;
}

void ZazodBufferFileTest::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, eolDetection);
    QFETCH(bool, bomBefore);
    QFETCH(QString, text);
    QFETCH(int, eol);
    QFETCH(bool, bom);

    ZazodDocumentConfig *settings = document->config();
    settings->setAllowEolDetection(eolDetection);
    settings->setBom(bomBefore);
    const QString path = dir.filePath(QStringLiteral("load.txt"));
    QVERIFY(writeBytes(path, bytes));
    QVERIFY(buffer->openFile(path, false));
    QCOMPARE(buffer->text(), text);
    QCOMPARE(settings->eol(), eol);
    QCOMPARE(settings->bom(), bom);
    QCOMPARE(settings->encoding(), QStringLiteral("UTF-8"));
    QVERIFY(!buffer->encodingErrorsFound());
    QVERIFY(!document->openingError());
}

void ZazodBufferFileTest::save_data()
{
    QTest::addColumn<bool>("bom");
    QTest::addColumn<bool>("newLineAtEof");
    QTest::addColumn<int>("eol");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("plain") << false << false << 0 << QByteArray("a\nb");
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // "\xBFa" would be read as one escape.
    QTest::newRow("byte-order mark") << true << false << 0
                                     << QByteArray("\xEF\xBB\xBF"
                                                   "a\nb");
    QTest::newRow("newline at the end") << false << true << 0 << QByteArray("a\nb\n");
    // An eol of 1 writes "\r\n" between the lines, but nothing follows "b" because newLineAtEof is
    // off.
    QTest::newRow("DOS line ends") << false << false << 1 << QByteArray("a\r\nb");
}

void ZazodBufferFileTest::save()
{
    QFETCH(bool, bom);
    QFETCH(bool, newLineAtEof);
    QFETCH(int, eol);
    QFETCH(QByteArray, bytes);

    ZazodDocumentConfig *settings = document->config();
    settings->setBom(bom);
    settings->setNewLineAtEof(newLineAtEof);
    settings->setEol(eol);
    fill(*buffer, QStringLiteral("a\nb"));
    const QString path = dir.filePath(QStringLiteral("save.txt"));
    QVERIFY(buffer->saveFile(path));
    QCOMPARE(readBytes(path), bytes);
}

// The bytes FF and FE never occur in valid UTF-8, yet the load returns true and raises the flag.
// The failing save comes before the good one: it has to leave the flag set, which could not be
// seen once a save has cleared it.
void ZazodBufferFileTest::saveClearsLoadFlags()
{
    const QString path = dir.filePath(QStringLiteral("broken.txt"));
    QVERIFY(writeBytes(path, QByteArray("ok \xFF\xFE bytes\n")));
    QVERIFY(buffer->openFile(path, true));
    QVERIFY2(buffer->encodingErrorsFound(), "an undecodable byte under an enforced UTF-8 codec is an encoding error");
    QVERIFY(!buffer->saveFile(dir.filePath(QStringLiteral("no/such/folder/out.txt"))));
    QVERIFY(buffer->encodingErrorsFound());
    QVERIFY(buffer->saveFile(dir.filePath(QStringLiteral("out.txt"))));
    QVERIFY(!buffer->encodingErrorsFound());
    QVERIFY(!buffer->longLinesWrapped());
}

void ZazodBufferFileTest::canEncode_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");

    QTest::newRow("UTF-8 takes anything") << "UTF-8" << QString::fromUtf8("\xE2\x82\xAC \xF0\x9F\x98\x80") << true;
    QTest::newRow("single-byte codec, plain text") << "ISO 8859-1" << "plain\ntext" << true;
    // The euro sign sits on the middle one of three lines, so a check that looks at just the first
    // or last line would miss it.
    QTest::newRow("single-byte codec, character outside")
        << "ISO 8859-1" << QString::fromUtf8("first\nprice \xE2\x82\xAC\nlast") << false;
    QTest::newRow("Latin-9 holds the euro sign") << "ISO 8859-15" << QString::fromUtf8("\xE2\x82\xAC") << true;
}

void ZazodBufferFileTest::canEncode()
{
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    QFETCH(bool, result);

    QVERIFY(document->config()->setEncoding(encoding));
    fill(*buffer, text);
    QCOMPARE(buffer->canEncode(), result);
}

QTEST_MAIN(ZazodBufferFileTest)

#include "orvikbufferfiletest.moc"
