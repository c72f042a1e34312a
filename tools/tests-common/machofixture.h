#ifndef MACHOFIXTURE_H
#define MACHOFIXTURE_H

// Writes small Mach-O files byte by byte for the tests of the Mach-O tools:
// thin images of any of the architectures the tools read, in either byte
// order, with segments, sections, symbols, relocations, indirect symbols,
// rebase opcodes and dylib commands, plus fat files and __unwind_info sections.

#include <QByteArray>
#include <QPair>
#include <QVector>

class MachOFixture
{
public:
    enum Arch { PPC, PPC64, I386, X86_64, ARM, ARM64 };

    MachOFixture(Arch arch, quint32 fileType, quint32 flags = 0);

    static quint32 cpuType(Arch arch);
    bool is64() const { return m_is64; }
    bool bigEndian() const { return m_big; }
    quint32 pointerSize() const { return m_is64 ? 8 : 4; }

    // A segment; its contents follow the previous segment's in the file unless
    // fileOffset is given. Returns its index.
    int addSegment(const QByteArray &name, quint64 vmAddress, quint64 vmSize, quint32 initProt = 3,
                   qint64 fileOffset = -1);
    // A file size below the segment's size in memory (zero-filled rest).
    void setSegmentFileSize(int segment, quint64 fileSize) { m_segments[segment].fileSize = fileSize; }
    // A section of segment at address (inside the segment), holding data.
    // Returns its index among all sections.
    int addSection(int segment, const QByteArray &sectName, const QByteArray &segName, quint64 address,
                   const QByteArray &data, quint32 flags = 0, quint32 reserved1 = 0);
    // Relocation entries of a section (two raw words each).
    void setSectionRelocations(int section, const QVector<QPair<quint32, quint32>> &relocations);

    // A symbol record; an empty name gets string index 0. Returns its index.
    int addSymbol(const QByteArray &name, quint8 type, quint8 sect, quint16 desc, quint64 value);
    void setSymbolRanges(quint32 iLocal, quint32 nLocal, quint32 iExtDef, quint32 nExtDef);
    void setLocalRelocations(const QVector<QPair<quint32, quint32>> &relocations);
    void setIndirectSymbols(const QVector<quint32> &entries);
    void setRebaseOpcodes(const QByteArray &opcodes);
    void addDylibCommand(quint32 cmd, const QByteArray &name, quint32 timestamp);
    void addRoutines(quint64 initAddress);
    void addRawCommand(const QByteArray &command);
    void setWithSymtab(bool with) { m_withSymtab = with; }
    void setWithDysymtab(bool with) { m_withDysymtab = with; }

    QByteArray build();

    // File offsets in the last built file.
    quint32 loadCommandOffset(int index) const { return m_commandOffsets.value(index); }
    quint32 segmentCommandOffset(int segment) const;
    quint32 sectionRecordOffset(int section) const;
    quint32 symbolOffset(int symbol) const;
    quint32 localRelocationOffset(int relocation) const;
    quint64 fileOffsetOf(quint64 address) const;

    // Field access in the fixture's byte order.
    quint32 read32(const QByteArray &file, quint64 offset) const;
    quint64 read64(const QByteArray &file, quint64 offset) const;
    quint64 readPointer(const QByteArray &file, quint64 offset) const;
    void write32(QByteArray &file, quint64 offset, quint32 value) const;
    void writePointer(QByteArray &file, quint64 offset, quint64 value) const;

    // Offsets of fields inside records.
    quint32 segmentAddressField() const { return 24; }
    quint32 sectionAddressField() const { return 32; }
    quint32 symbolValueField() const { return 8; }
    quint32 symbolSize() const { return m_is64 ? 16 : 12; }

private:
    struct Section {
        int segment;
        QByteArray sectName, segName;
        quint64 address;
        QByteArray data;
        quint32 flags, reserved1;
        QVector<QPair<quint32, quint32>> relocations;
    };
    struct Segment {
        QByteArray name;
        quint64 vmAddress, vmSize;
        quint32 initProt;
        qint64 fileOffset;
        QVector<int> sections;
        qint64 fileSize = -1;
    };
    struct Symbol {
        QByteArray name;
        quint8 type, sect;
        quint16 desc;
        quint64 value;
    };
    struct Command {
        enum Kind { Segment, Symtab, Dysymtab, DyldInfo, Dylib, Routines, Raw } kind;
        int index;
        quint32 cmd;
        QByteArray name;
        quint32 timestamp;
        quint64 address;
    };

    void put32(QByteArray &b, int offset, quint32 v) const;
    void putPointer(QByteArray &b, int offset, quint64 v) const;
    void put16(QByteArray &b, int offset, quint16 v) const;

    Arch m_arch;
    bool m_is64, m_big;
    quint32 m_fileType, m_flags;
    QVector<Segment> m_segments;
    QVector<Section> m_sections;
    QVector<Symbol> m_symbols;
    QVector<Command> m_commands;
    QVector<QPair<quint32, quint32>> m_localRelocations;
    QVector<quint32> m_indirect;
    QByteArray m_rebase;
    bool m_haveRebase = false;
    bool m_rangesSet = false;
    quint32 m_ranges[4] = {0, 0, 0, 0};
    bool m_withSymtab = true, m_withDysymtab = true;
    bool m_symtabAdded = false;

    QVector<quint32> m_commandOffsets;
    QVector<quint64> m_segmentFileOffsets;
    quint32 m_symbolTableOffset = 0;
    quint32 m_localRelocationsOffset = 0;
};

// A fat file holding the slices, each at a 4096-byte boundary.
QByteArray machOFatFile(const QVector<QPair<quint32, QByteArray>> &slices);
// A fat file of count slices of 32 zero bytes each, packed right after the
// fat header, of the arm64 CPU type (which rebase does not move).
QByteArray machOFatFileOfStubs(quint32 count);
// Changes entry index of a fat file's header.
void setMachOFatEntry(QByteArray &fat, quint32 index, quint32 cpuType, quint32 offset);

// The contents of a __TEXT,__unwind_info section.
struct UnwindInfoPage {
    bool compressed = false;
    quint32 kind = 0; // 0: 2 or 3 by compressed
    quint32 funcOffset = 0; // of the first function of the page
    QVector<QPair<quint32, quint32>> entries; // regular: function offset, encoding
    QVector<quint32> words; // compressed: index << 24 | offset
    QVector<quint32> encodings; // compressed: the page's own encodings
};

struct UnwindInfoSpec {
    QVector<quint32> common;
    QVector<quint32> personalities;
    QVector<UnwindInfoPage> pages;
    quint32 endFuncOffset = 0; // function offset of the closing index entry
    QVector<QPair<quint32, quint32>> lsdas; // function offset, LSDA offset
    bool closingEntry = true;
};

QByteArray machOUnwindInfo(const UnwindInfoSpec &spec);

#endif
