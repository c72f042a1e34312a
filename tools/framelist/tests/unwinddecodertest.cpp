// The four compact-unwind decoders: every encoding and its text.

#include "unwindprinter.h"

#include <QtTest>

class UnwindDecoderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QString>("arch");
        QTest::addColumn<quint32>("encoding");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("expected");

        const QByteArray none;
        // x86 family, frame based.
        QTest::newRow("x86_64 frame without registers")
            << "x86_64" << 0x01000000u << none << "rbp frame, no saved registers";
        QTest::newRow("i386 frame without registers")
            << "x86" << 0x01000000u << none << "ebp frame, no saved registers";
        QTest::newRow("x86_64 frame offset without registers")
            << "x86_64" << 0x01050000u << none << "rbp frame, no saved registers";
        QTest::newRow("x86_64 frame with gaps") << "x86_64" << 0x01020801u << none << "rbp frame, at -16:rbx,-,-,r14";
        QTest::newRow("i386 frame with gaps") << "x86" << 0x01020801u << none << "ebp frame, at -8:ebx,-,-,edi";
        QTest::newRow("x86_64 frame all five") << "x86_64" << 0x01050000u + (1 | 2 << 3 | 3 << 6 | 4 << 9 | 5 << 12)
                                               << none << "rbp frame, at -40:rbx,r12,r13,r14,r15";
        QTest::newRow("i386 frame all five") << "x86" << 0x01050000u + (1 | 2 << 3 | 3 << 6 | 4 << 9 | 5 << 12) << none
                                             << "ebp frame, at -20:ebx,ecx,edx,edi,esi";
        QTest::newRow("x86_64 frame register 6 and 7")
            << "x86_64" << 0x01010000u + (6 | 7 << 3) << none << "rbp frame, at -8:r?,r?";
        QTest::newRow("i386 frame register 6 and 7")
            << "x86" << 0x01010000u + (6 | 7 << 3) << none << "ebp frame, at -4:e??,e??";
        QTest::newRow("x86_64 frame leading gap")
            << "x86_64" << 0x01010000u + (5 << 12) << none << "rbp frame, at -8:-,-,-,-,r15";
        QTest::newRow("x86_64 frame with LSDA") << "x86_64" << 0x41020001u << none << "rbp frame, at -16:rbx LSDA";
        QTest::newRow("i386 frame with LSDA") << "x86" << 0x41020001u << none << "ebp frame, at -8:ebx LSDA";

        // x86 family, frameless with an immediate size.
        QTest::newRow("x86_64 one register") << "x86_64" << 0x02020400u << none << "stack size=16, rbx";
        QTest::newRow("x86_64 four registers") << "x86_64" << 0x02021001u << none << "stack size=16, rbx,r12,r13,r15";
        QTest::newRow("x86_64 three registers") << "x86_64" << 0x02030C0Au << none << "stack size=24, rbx,r14,r15";
        QTest::newRow("x86_64 six registers")
            << "x86_64" << 0x02021800u << none << "stack size=16, rbx,r12,r13,r14,r15,rbp";
        QTest::newRow("x86_64 digit beyond the registers") << "x86_64" << 0x020207FFu << none << "stack size=16, r??";
        QTest::newRow("i386 digit beyond the registers") << "x86" << 0x020207FFu << none << "stack size=8, e??";
        QTest::newRow("x86_64 no registers") << "x86_64" << 0x02010000u << none << "stack size=8, no registers saved";
        QTest::newRow("i386 no registers") << "x86" << 0x02010000u << none << "stack size=4, no saved regs";
        QTest::newRow("i386 two registers") << "x86" << 0x02020800u + 7 << none << "stack size=8, ecx,edi";
        QTest::newRow("i386 five registers")
            << "x86" << 0x02021400u + 119 << none << "stack size=8, ebx,ebp,esi,edi,edx";
        QTest::newRow("x86_64 five registers last permutation")
            << "x86_64" << 0x02001400u + 719 << none << "stack size=0, rbp,r15,r14,r13,r12";
        QTest::newRow("x86_64 count 7") << "x86_64" << 0x02021C00u << none << "stack size=16, r??";
        QTest::newRow("i386 count 7") << "x86" << 0x02021C00u << none << "stack size=8, e??";
        QTest::newRow("x86_64 frameless with LSDA") << "x86_64" << 0x42020400u << none << "stack size=16, rbx LSDA";

        // x86 family, frameless with the size in the code.
        const QByteArray sizeAt5 = QByteArray::fromHex("9090909090480000009090");
        QTest::newRow("x86_64 size from the code")
            << "x86_64" << (0x03000000u | 5 << 16 | 1 << 13 | 1 << 10) << sizeAt5 << "stack size=0x00000050, rbx";
        QTest::newRow("i386 size from the code")
            << "x86" << (0x03000000u | 5 << 16 | 2 << 13 | 1 << 10) << sizeAt5 << "stack size=0x00000050, ebx";
        QTest::newRow("size beyond the code")
            << "x86_64" << (0x03000000u | 8 << 16 | 1 << 10) << sizeAt5 << "stack size=(outside the file), rbx";
        QTest::newRow("size without code")
            << "x86" << (0x03000000u | 1 << 10) << none << "stack size=(outside the file), ebx";

        // x86 family, other modes.
        QTest::newRow("x86_64 dwarf") << "x86_64" << 0x04001234u << none << "dwarf offset 0x00001234, ";
        QTest::newRow("i386 dwarf with LSDA") << "x86" << 0x44ABCDEFu << none << "dwarf offset 0x00ABCDEF,  LSDA";
        QTest::newRow("x86_64 LSDA alone") << "x86_64" << 0x40000000u << none << "tbd  LSDA";
        QTest::newRow("i386 LSDA alone") << "x86" << 0x40000000u << none << "tbd  LSDA";
        QTest::newRow("x86_64 nothing") << "x86_64" << 0u << none << "no unwind information";
        QTest::newRow("i386 nothing") << "x86" << 0u << none << "no unwind information";
        QTest::newRow("x86_64 mode 5") << "x86_64" << 0x05000000u << none << "tbd ";
        QTest::newRow("i386 mode 0 with bits") << "x86" << 0x00000001u << none << "tbd ";

        // arm64.
        QTest::newRow("arm64 std frame") << "arm64" << 0x04000101u << none << "std frame: x19/20 d8/9 ";
        QTest::newRow("arm64 std frame all")
            << "arm64" << 0x04000F1Fu << none
            << "std frame: x19/20 x21/22 x23/24 x25/26 x27/28 d8/9 d10/11 d12/13 d14/15 ";
        QTest::newRow("arm64 stack size") << "arm64" << 0x02003000u << none << "stack size=48: ";
        QTest::newRow("arm64 no frame") << "arm64" << 0x02000001u << none << "no frame, no saved registers x19/20 ";
        QTest::newRow("arm64 old frame") << "arm64" << 0x01000011u << none << "old frame: x21/22 d8/9 ";
        QTest::newRow("arm64 old frame all")
            << "arm64" << 0x010000FFu << none << "old frame: x21/22 x23/24 x25/26 x27/28 d8/9 d10/11 d12/13 d14/15 ";
        QTest::newRow("arm64 dwarf") << "arm64" << 0x03000040u << none << "dwarf offset 0x00000040, ";
        QTest::newRow("arm64 nothing") << "arm64" << 0u << none << "";
        QTest::newRow("arm64 mode 5") << "arm64" << 0x05000000u << none << "";
        QTest::newRow("arm64 LSDA not shown") << "arm64" << 0x44000001u << none << "std frame: x19/20 ";

        // 32-bit ARM.
        QTest::newRow("arm frame r4 and r8") << "arm" << 0x01000009u << none << "std frame: r4  / r8 ";
        QTest::newRow("arm frame all") << "arm" << 0x010000FFu << none << "std frame: r4 r5 r6  / r8 r9 r10 r11 r12 ";
        QTest::newRow("arm frame nothing saved") << "arm" << 0x01000000u << none << "std frame: ";
        QTest::newRow("arm sp adj 4") << "arm" << 0x01400001u << none << "std frame(sp adj 4): r4 ";
        QTest::newRow("arm sp adj 8") << "arm" << 0x01800002u << none << "std frame(sp adj 8): r5 ";
        QTest::newRow("arm sp adj 12") << "arm" << 0x01C00004u << none << "std frame(sp adj 12): r6 ";
        QTest::newRow("arm d8") << "arm" << 0x02000000u << none << "std frame:  / d8 ";
        QTest::newRow("arm d8,d10") << "arm" << 0x02000100u << none << "std frame:  / d8,d10 ";
        QTest::newRow("arm d8,d10,d12") << "arm" << 0x02000200u << none << "std frame:  / d8,d10,d12 ";
        QTest::newRow("arm d8 to d14 even") << "arm" << 0x02000300u << none << "std frame:  / d8,d10,d12,d14 ";
        QTest::newRow("arm d12,d14 then d8 to d10")
            << "arm" << 0x02000400u << none << "std frame:  / d12,d14 / d8,d9,d10 ";
        QTest::newRow("arm d14 then d8 to d12")
            << "arm" << 0x02000500u << none << "std frame:  / d14 / d8,d9,d10,d11,d12";
        QTest::newRow("arm d8 to d14 (6)")
            << "arm" << 0x02000600u << none << "std frame:  / d8,d9,d10,d11,d12,d13,d14 ";
        QTest::newRow("arm d8 to d14 (7)")
            << "arm" << 0x02000700u << none << "std frame:  / d8,d9,d10,d11,d12,d13,d14 ";
        QTest::newRow("arm unknown D usage")
            << "arm" << 0x02000800u << none << "std frame:  / unknown D register usage ";
        QTest::newRow("arm D usage beside registers")
            << "arm" << 0x02400F01u << none << "std frame(sp adj 4): r4  / unknown D register usage ";
        QTest::newRow("arm D usage ignored in mode 1") << "arm" << 0x01000400u << none << "std frame: ";
        QTest::newRow("arm dwarf") << "arm" << 0x04000010u << none << "dwarf offset 0x00000010, ";
        QTest::newRow("arm mode 3") << "arm" << 0x03000000u << none << "unsupported compact unwind";
        QTest::newRow("arm nothing") << "arm" << 0u << none << "no unwind information";
        QTest::newRow("arm LSDA not shown") << "arm" << 0x40000000u << none << "unsupported compact unwind";
    }

    void decode()
    {
        QFETCH(QString, arch);
        QFETCH(quint32, encoding);
        QFETCH(QByteArray, code);
        QFETCH(QString, expected);
        char text[UnwindTextSize];
        memset(text, 'X', sizeof(text));
        const uint8_t *function = code.isEmpty() ? nullptr : reinterpret_cast<const uint8_t *>(code.constData());
        const uint8_t *end = function ? function + code.size() : nullptr;
        if (arch == QLatin1String("x86"))
            UnwindPrinter<x86>::decode(encoding, function, end, text);
        else if (arch == QLatin1String("x86_64"))
            UnwindPrinter<x86_64>::decode(encoding, function, end, text);
        else if (arch == QLatin1String("arm64"))
            UnwindPrinter<arm64>::decode(encoding, function, end, text);
        else
            UnwindPrinter<arm>::decode(encoding, function, end, text);
        QCOMPARE(QString::fromLatin1(text), expected);
    }
};

QTEST_GUILESS_MAIN(UnwindDecoderTest)
#include "unwinddecodertest.moc"
