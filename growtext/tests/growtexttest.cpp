/*
 * Checks the growing text buffer by reading its data, capacity and length directly after the
 * calls. Qt Test runs the private slots one by one and feeds a slot the rows of its namesake
 * ending in _data. Every test sets up its own buffer, so none depends on what another left behind.
 * Capacities are compared exactly, so a change of growth policy fails here even when the text
 * stays right.
 */
#include "growtext.h"

#include "vexatest.h"

#include <QTest>

#include <cstdint>
#include <cstdio>
#include <cstring>

class GrowTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshBuffer();
    void exactGrowth_data();
    void exactGrowth();
    void bytesWithNul();
    void printf_data();
    void printf();
    void failedFormattingAppendsNothing();
    void reusedAfterDestroy();
    void overflowingNeedAborts();
};

void GrowTextTest::freshBuffer()
{
    text_buffer buffer;
    // Junk in every byte makes the checks below prove that text_init sets each field; memory that
    // happened to be zero would hide one it forgot.
    std::memset(&buffer, 0x55, sizeof buffer);
    text_init(&buffer);
    QVERIFY(!buffer.data);
    QCOMPARE(buffer.capacity, size_t(0));
    QCOMPARE(buffer.length, size_t(0));
    // Nothing has been allocated yet, so this frees a null pointer, which is allowed, and the
    // buffer goes on being used without a second text_init.
    text_destroy(&buffer);
    QVERIFY(!buffer.data);

    // Even empty text needs its NUL: the need of 0 + 1 bytes is raised to the minimum block of 10.
    text_append(&buffer, "");
    QVERIFY(buffer.data);
    QCOMPARE(buffer.capacity, size_t(10));
    QCOMPARE(buffer.length, size_t(0));
    QCOMPARE(buffer.data[0], '\0');
    text_destroy(&buffer);
}

// Expected capacity is the length plus one for the NUL, but at least 10. So 20 bytes give 21 and
// one more gives 22; 9 bytes just fill the minimum block and the next grows it to 11; 1 byte
// leaves room, so the second append allocates nothing.
void GrowTextTest::exactGrowth_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("capacityAfterFirst");
    QTest::addColumn<int>("capacityAfterOneMore");

    QTest::newRow("20 bytes, then 1") << 20 << 21 << 22;
    QTest::newRow("9 bytes, then 1") << 9 << 10 << 11;
    QTest::newRow("1 byte, then 1") << 1 << 10 << 10;
}

void GrowTextTest::exactGrowth()
{
    QFETCH(int, first);
    QFETCH(int, capacityAfterFirst);
    QFETCH(int, capacityAfterOneMore);

    const QByteArray bytes(first, 'x');
    text_buffer buffer;
    text_init(&buffer);
    text_append_n(&buffer, bytes.constData(), size_t(first));
    QCOMPARE(buffer.capacity, size_t(capacityAfterFirst));
    QCOMPARE(buffer.length, size_t(first));
    text_append(&buffer, "y");
    QCOMPARE(buffer.capacity, size_t(capacityAfterOneMore));
    QCOMPARE(buffer.length, size_t(first + 1));
    // This QByteArray constructor stops at the first NUL, so the comparison also fails if the
    // terminator is missing or misplaced.
    QCOMPARE(QByteArray(buffer.data), bytes + "y");
    text_destroy(&buffer);
}

void GrowTextTest::bytesWithNul()
{
    text_buffer buffer;
    text_init(&buffer);
    text_append(&buffer, "ab");
    // The explicit count carries the copy past the inner NUL, where text_append would have stopped
    // after "c"; the length becomes 2 + 3 = 5.
    text_append_n(&buffer, "c\0d", 3);
    QCOMPARE(buffer.length, size_t(5));
    // One byte beyond the length is taken in, so that the terminator is compared too.
    QCOMPARE(QByteArray(buffer.data, int(buffer.length) + 1), QByteArray("abc\0d\0", 6));
    text_destroy(&buffer);
}

void GrowTextTest::printf_data()
{
    // Only a row number is passed on, as the calls differ in the number and types of their
    // arguments; the numbers must match the cases of the switch in printf().
    QTest::addColumn<int>("row");
    QTest::newRow("%d") << 0;
    QTest::newRow("%5s") << 1;
    QTest::newRow("%x") << 2;
    QTest::newRow("%.3f") << 3;
    QTest::newRow("%%") << 4;
    QTest::newRow("mixed, long") << 5;
}

// Formats the same arguments with text_printf and with snprintf as the reference. It uses the
// caller's buffer and expected by name, evaluates the arguments twice, and needs at least one
// argument after the format.
#define BOTH(format, ...)                                                                                              \
    do {                                                                                                               \
        text_printf(&buffer, format, __VA_ARGS__);                                                                     \
        std::snprintf(expected, sizeof expected, format, __VA_ARGS__);                                                 \
    } while (0)

void GrowTextTest::printf()
{
    QFETCH(int, row);

    text_buffer buffer;
    text_init(&buffer);
    // Text already in the buffer shows that the formatted part is added behind it and does not
    // replace it.
    text_append(&buffer, "[");
    char expected[512];
    switch (row) {
    case 0:
        BOTH("%d", 42);
        break;
    case 1:
        BOTH("%5s", "ab");
        break;
    case 2:
        BOTH("%x", 48879u);
        break;
    case 3:
        BOTH("%.3f", 3.14159);
        break;
    case 4:
        // The empty string is there only because BOTH needs an argument; the result is a single
        // percent sign.
        BOTH("%s%%", "");
        break;
    case 5:
        // Far longer than the 10 bytes allocated for "[", so the block has to grow; zero padding
        // to width 8 turns -2.5 into -0002.50.
        BOTH("%s=%08.2f;%-6d|%c", "a fairly long key of text that passes the first block", -2.5, 7, 'z');
        break;
    }
    QCOMPARE(QByteArray(buffer.data), QByteArray("[") + QByteArray(expected));
    QCOMPARE(buffer.length, size_t(1 + std::strlen(expected)));
    text_destroy(&buffer);
}

void GrowTextTest::failedFormattingAppendsNothing()
{
    text_buffer buffer;
    text_init(&buffer);
    text_append(&buffer, "keep");
    // A lone surrogate has no multibyte form: the formatting fails.
    const wchar_t invalid[] = {wchar_t(0xD800), 0};
    // vasprintf returns a negative count, and text_printf leaves before it reaches the append.
    text_printf(&buffer, "%ls", invalid);
    QCOMPARE(QByteArray(buffer.data), QByteArray("keep"));
    QCOMPARE(buffer.length, size_t(4));
    text_destroy(&buffer);
}

void GrowTextTest::reusedAfterDestroy()
{
    text_buffer buffer;
    text_init(&buffer);
    text_append(&buffer, "first life of the buffer");
    text_destroy(&buffer);
    QVERIFY(!buffer.data);
    QCOMPARE(buffer.capacity, size_t(0));
    QCOMPARE(buffer.length, size_t(0));
    // No text_init comes in between: text_destroy must leave a buffer that can be filled at once.
    // The 6 bytes needed again get the minimum block of 10.
    text_printf(&buffer, "%s", "again");
    QCOMPARE(QByteArray(buffer.data), QByteArray("again"));
    QCOMPARE(buffer.capacity, size_t(10));
    text_destroy(&buffer);
}

// A count that cannot be added to the length ends the process instead of
// allocating a block too small for the copy.
void GrowTextTest::overflowingNeedAborts()
{
    // SIZE_MAX is caught in text_append_n, where adding the NUL would wrap to 0. The other two
    // reach the check in text_alloc: with 3 bytes held, SIZE_MAX - 3 is the smallest count whose
    // sum with length and NUL overflows.
    for (size_t count : {SIZE_MAX, SIZE_MAX - 1, SIZE_MAX - 3}) {
        // abort would take the whole test program with it, hence the child process; its return 0
        // is reached only if the append wrongly succeeds.
        const int status = VexaTest::runInChild([count] {
            text_buffer buffer;
            text_init(&buffer);
            text_append(&buffer, "abc");
            text_append_n(&buffer, "x", count);
            return 0;
        });
        QCOMPARE(status, -1); // killed by abort
    }
}

QTEST_GUILESS_MAIN(GrowTextTest)
#include "growtexttest.moc"
