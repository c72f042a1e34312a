#include "machofixture.h"

#include <QtEndian>

namespace
{
constexpr quint32 LcSegment = 0x1, LcSymtab = 0x2, LcDysymtab = 0xB, LcRoutines = 0x11, LcSegment64 = 0x19,
                  LcRoutines64 = 0x1A, LcDyldInfoOnly = 0x80000022;

quint32 align(quint32 v, quint32 a)
{
    return (v + a - 1) / a * a;
}
}

MachOFixture::MachOFixture(Arch arch, quint32 fileType, quint32 flags)
    : m_arch(arch)
    , m_is64(arch == PPC64 || arch == X86_64 || arch == ARM64)
    , m_big(arch == PPC || arch == PPC64)
    , m_fileType(fileType)
    , m_flags(flags)
{
}

quint32 MachOFixture::cpuType(Arch arch)
{
    switch (arch) {
    case PPC:
        return 18;
    case PPC64:
        return 0x01000012;
    case I386:
        return 7;
    case X86_64:
        return 0x01000007;
    case ARM:
        return 12;
    case ARM64:
        return 0x0100000C;
    }
    return 0;
}

int MachOFixture::addSegment(const QByteArray &name, quint64 vmAddress, quint64 vmSize, quint32 initProt,
                             qint64 fileOffset)
{
    m_segments.append({name, vmAddress, vmSize, initProt, fileOffset, {}, -1});
    m_commands.append({Command::Segment, int(m_segments.size() - 1), 0, {}, 0, 0});
    return m_segments.size() - 1;
}

int MachOFixture::addSection(int segment, const QByteArray &sectName, const QByteArray &segName, quint64 address,
                             const QByteArray &data, quint32 flags, quint32 reserved1)
{
    m_sections.append({segment, sectName, segName, address, data, flags, reserved1, {}});
    m_segments[segment].sections.append(m_sections.size() - 1);
    return m_sections.size() - 1;
}

void MachOFixture::setSectionRelocations(int section, const QVector<QPair<quint32, quint32>> &relocations)
{
    m_sections[section].relocations = relocations;
}

int MachOFixture::addSymbol(const QByteArray &name, quint8 type, quint8 sect, quint16 desc, quint64 value)
{
    m_symbols.append({name, type, sect, desc, value});
    return m_symbols.size() - 1;
}

void MachOFixture::setSymbolRanges(quint32 iLocal, quint32 nLocal, quint32 iExtDef, quint32 nExtDef)
{
    m_rangesSet = true;
    m_ranges[0] = iLocal;
    m_ranges[1] = nLocal;
    m_ranges[2] = iExtDef;
    m_ranges[3] = nExtDef;
}

void MachOFixture::setLocalRelocations(const QVector<QPair<quint32, quint32>> &relocations)
{
    m_localRelocations = relocations;
}

void MachOFixture::setIndirectSymbols(const QVector<quint32> &entries)
{
    m_indirect = entries;
}

void MachOFixture::setRebaseOpcodes(const QByteArray &opcodes)
{
    m_rebase = opcodes;
    if (!m_haveRebase)
        m_commands.append({Command::DyldInfo, 0, LcDyldInfoOnly, {}, 0, 0});
    m_haveRebase = true;
}

void MachOFixture::addDylibCommand(quint32 cmd, const QByteArray &name, quint32 timestamp)
{
    m_commands.append({Command::Dylib, 0, cmd, name, timestamp, 0});
}

void MachOFixture::addRoutines(quint64 initAddress)
{
    m_commands.append({Command::Routines, 0, m_is64 ? LcRoutines64 : LcRoutines, {}, 0, initAddress});
}

void MachOFixture::addRawCommand(const QByteArray &command)
{
    m_commands.append({Command::Raw, 0, 0, command, 0, 0});
}

void MachOFixture::put32(QByteArray &b, int offset, quint32 v) const
{
    if (b.size() < offset + 4)
        b.resize(offset + 4);
    uchar *p = reinterpret_cast<uchar *>(b.data()) + offset;
    if (m_big)
        qToBigEndian(v, p);
    else
        qToLittleEndian(v, p);
}

void MachOFixture::put16(QByteArray &b, int offset, quint16 v) const
{
    if (b.size() < offset + 2)
        b.resize(offset + 2);
    uchar *p = reinterpret_cast<uchar *>(b.data()) + offset;
    if (m_big)
        qToBigEndian(v, p);
    else
        qToLittleEndian(v, p);
}

void MachOFixture::putPointer(QByteArray &b, int offset, quint64 v) const
{
    if (!m_is64) {
        put32(b, offset, quint32(v));
        return;
    }
    if (b.size() < offset + 8)
        b.resize(offset + 8);
    uchar *p = reinterpret_cast<uchar *>(b.data()) + offset;
    if (m_big)
        qToBigEndian(v, p);
    else
        qToLittleEndian(v, p);
}

QByteArray MachOFixture::build()
{
    if (m_withSymtab && !m_symtabAdded) {
        m_commands.append({Command::Symtab, 0, LcSymtab, {}, 0, 0});
        if (m_withDysymtab)
            m_commands.append({Command::Dysymtab, 0, LcDysymtab, {}, 0, 0});
        m_symtabAdded = true;
    } else if (!m_withSymtab && m_withDysymtab && !m_symtabAdded) {
        m_commands.append({Command::Dysymtab, 0, LcDysymtab, {}, 0, 0});
        m_symtabAdded = true;
    }
    const quint32 headerSize = m_is64 ? 32 : 28;
    const quint32 segSize = m_is64 ? 72 : 56;
    const quint32 sectSize = m_is64 ? 80 : 68;
    const quint32 p = pointerSize();

    // Sizes of the load commands.
    QVector<quint32> sizes;
    for (const Command &c : qAsConst(m_commands)) {
        switch (c.kind) {
        case Command::Segment:
            sizes.append(segSize + sectSize * m_segments[c.index].sections.size());
            break;
        case Command::Symtab:
            sizes.append(24);
            break;
        case Command::Dysymtab:
            sizes.append(80);
            break;
        case Command::DyldInfo:
            sizes.append(48);
            break;
        case Command::Dylib:
            sizes.append(align(24 + c.name.size() + 1, p));
            break;
        case Command::Routines:
            sizes.append(m_is64 ? 72 : 40);
            break;
        case Command::Raw:
            sizes.append(c.name.size());
            break;
        }
    }
    quint32 commandsSize = 0;
    for (quint32 s : qAsConst(sizes))
        commandsSize += s;

    // Segment contents.
    m_segmentFileOffsets.clear();
    quint64 fileEnd = 0;
    for (const Segment &s : qAsConst(m_segments)) {
        const quint64 offset = s.fileOffset >= 0 ? quint64(s.fileOffset) : fileEnd;
        m_segmentFileOffsets.append(offset);
        fileEnd = qMax(fileEnd, offset + (s.fileSize >= 0 ? quint64(s.fileSize) : s.vmSize));
    }
    fileEnd = qMax<quint64>(fileEnd, headerSize + commandsSize);
    QByteArray file(int(fileEnd), '\0');
    for (const Section &s : qAsConst(m_sections)) {
        const quint64 offset = fileOffsetOf(s.address);
        Q_ASSERT(offset >= headerSize + commandsSize || s.data.isEmpty());
        file.replace(int(offset), s.data.size(), s.data);
    }

    // Link-edit data after the segments.
    auto appendBlob = [&](const QByteArray &blob) {
        while (file.size() % 8)
            file.append('\0');
        const quint32 offset = quint32(file.size());
        file.append(blob);
        return offset;
    };
    QByteArray strings(1, '\0');
    QByteArray symbols;
    for (const Symbol &s : qAsConst(m_symbols)) {
        const int at = symbols.size();
        quint32 strx = 0;
        if (!s.name.isEmpty()) {
            strx = quint32(strings.size());
            strings.append(s.name);
            strings.append('\0');
        }
        put32(symbols, at, strx);
        symbols.resize(at + int(symbolSize()));
        symbols[at + 4] = char(s.type);
        symbols[at + 5] = char(s.sect);
        put16(symbols, at + 6, s.desc);
        putPointer(symbols, at + 8, s.value);
    }
    while (strings.size() % 4)
        strings.append('\0');
    m_symbolTableOffset = appendBlob(symbols);
    const quint32 stringOffset = appendBlob(strings);
    QByteArray relocs;
    for (const auto &r : qAsConst(m_localRelocations)) {
        put32(relocs, relocs.size(), r.first);
        put32(relocs, relocs.size(), r.second);
    }
    m_localRelocationsOffset = appendBlob(relocs);
    QByteArray indirect;
    for (quint32 e : qAsConst(m_indirect))
        put32(indirect, indirect.size(), e);
    const quint32 indirectOffset = appendBlob(indirect);
    const quint32 rebaseOffset = appendBlob(m_rebase);
    QVector<quint32> sectionRelocOffsets;
    for (const Section &s : qAsConst(m_sections)) {
        QByteArray r;
        for (const auto &e : s.relocations) {
            put32(r, r.size(), e.first);
            put32(r, r.size(), e.second);
        }
        sectionRelocOffsets.append(s.relocations.isEmpty() ? 0 : appendBlob(r));
    }

    // Header and load commands.
    QByteArray head;
    put32(head, 0, m_is64 ? 0xFEEDFACF : 0xFEEDFACE);
    put32(head, 4, cpuType(m_arch));
    put32(head, 8, m_arch == X86_64 || m_arch == I386 ? 3 : 0);
    put32(head, 12, m_fileType);
    put32(head, 16, quint32(m_commands.size()));
    put32(head, 20, commandsSize);
    put32(head, 24, m_flags);
    head.resize(int(headerSize));
    m_commandOffsets.clear();
    for (int i = 0; i < m_commands.size(); ++i) {
        const Command &c = m_commands[i];
        const int at = head.size();
        m_commandOffsets.append(quint32(at));
        QByteArray cmd(int(sizes[i]), '\0');
        switch (c.kind) {
        case Command::Segment: {
            const Segment &s = m_segments[c.index];
            put32(cmd, 0, m_is64 ? LcSegment64 : LcSegment);
            cmd.replace(8, qMin(16, s.name.size()), s.name.left(16));
            const int f = m_is64 ? 8 : 4;
            putPointer(cmd, 24, s.vmAddress);
            putPointer(cmd, 24 + f, s.vmSize);
            putPointer(cmd, 24 + 2 * f, m_segmentFileOffsets[c.index]);
            putPointer(cmd, 24 + 3 * f, s.fileSize >= 0 ? quint64(s.fileSize) : s.vmSize);
            put32(cmd, 24 + 4 * f, 7);
            put32(cmd, 28 + 4 * f, s.initProt);
            put32(cmd, 32 + 4 * f, quint32(s.sections.size()));
            for (int k = 0; k < s.sections.size(); ++k) {
                const Section &sec = m_sections[s.sections[k]];
                const int b = int(segSize + sectSize * k);
                cmd.replace(b, qMin(16, sec.sectName.size()), sec.sectName.left(16));
                cmd.replace(b + 16, qMin(16, sec.segName.size()), sec.segName.left(16));
                putPointer(cmd, b + 32, sec.address);
                putPointer(cmd, b + 32 + f, quint64(sec.data.size()));
                const int after = b + 32 + 2 * f;
                put32(cmd, after, quint32(fileOffsetOf(sec.address)));
                put32(cmd, after + 8, sectionRelocOffsets[s.sections[k]]);
                put32(cmd, after + 12, quint32(sec.relocations.size()));
                put32(cmd, after + 16, sec.flags);
                put32(cmd, after + 20, sec.reserved1);
            }
            break;
        }
        case Command::Symtab:
            put32(cmd, 0, LcSymtab);
            put32(cmd, 8, m_symbolTableOffset);
            put32(cmd, 12, quint32(m_symbols.size()));
            put32(cmd, 16, stringOffset);
            put32(cmd, 20, quint32(strings.size()));
            break;
        case Command::Dysymtab:
            put32(cmd, 0, LcDysymtab);
            if (m_rangesSet) {
                put32(cmd, 8, m_ranges[0]);
                put32(cmd, 12, m_ranges[1]);
                put32(cmd, 16, m_ranges[2]);
                put32(cmd, 20, m_ranges[3]);
            } else {
                put32(cmd, 20, quint32(m_symbols.size()));
            }
            put32(cmd, 56, indirectOffset);
            put32(cmd, 60, quint32(m_indirect.size()));
            put32(cmd, 72, m_localRelocationsOffset);
            put32(cmd, 76, quint32(m_localRelocations.size()));
            break;
        case Command::DyldInfo:
            put32(cmd, 0, c.cmd);
            put32(cmd, 8, rebaseOffset);
            put32(cmd, 12, quint32(m_rebase.size()));
            break;
        case Command::Dylib:
            put32(cmd, 0, c.cmd);
            put32(cmd, 8, 24);
            put32(cmd, 12, c.timestamp);
            cmd.replace(24, c.name.size(), c.name);
            break;
        case Command::Routines:
            put32(cmd, 0, c.cmd);
            putPointer(cmd, 8, c.address);
            break;
        case Command::Raw:
            cmd = c.name;
            break;
        }
        if (c.kind != Command::Raw)
            put32(cmd, 4, sizes[i]);
        head.append(cmd);
    }
    file.replace(0, head.size(), head);
    return file;
}

quint32 MachOFixture::segmentCommandOffset(int segment) const
{
    for (int i = 0; i < m_commands.size(); ++i) {
        if (m_commands[i].kind == Command::Segment && m_commands[i].index == segment)
            return m_commandOffsets.value(i);
    }
    return 0;
}

quint32 MachOFixture::sectionRecordOffset(int section) const
{
    const int segment = m_sections[section].segment;
    const int k = m_segments[segment].sections.indexOf(section);
    return segmentCommandOffset(segment) + (m_is64 ? 72 : 56) + quint32(k) * (m_is64 ? 80 : 68);
}

quint32 MachOFixture::symbolOffset(int symbol) const
{
    return m_symbolTableOffset + quint32(symbol) * symbolSize();
}

quint32 MachOFixture::localRelocationOffset(int relocation) const
{
    return m_localRelocationsOffset + quint32(relocation) * 8;
}

quint64 MachOFixture::fileOffsetOf(quint64 address) const
{
    for (int i = 0; i < m_segments.size(); ++i) {
        const Segment &s = m_segments[i];
        if (address >= s.vmAddress && address < s.vmAddress + s.vmSize) {
            const quint64 base = i < m_segmentFileOffsets.size() ? m_segmentFileOffsets[i]
                                                                 : (s.fileOffset >= 0 ? quint64(s.fileOffset) : 0);
            return base + (address - s.vmAddress);
        }
    }
    return 0;
}

quint32 MachOFixture::read32(const QByteArray &file, quint64 offset) const
{
    const uchar *p = reinterpret_cast<const uchar *>(file.constData()) + offset;
    return m_big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
}

quint64 MachOFixture::read64(const QByteArray &file, quint64 offset) const
{
    const uchar *p = reinterpret_cast<const uchar *>(file.constData()) + offset;
    return m_big ? qFromBigEndian<quint64>(p) : qFromLittleEndian<quint64>(p);
}

quint64 MachOFixture::readPointer(const QByteArray &file, quint64 offset) const
{
    return m_is64 ? read64(file, offset) : read32(file, offset);
}

void MachOFixture::write32(QByteArray &file, quint64 offset, quint32 value) const
{
    put32(file, int(offset), value);
}

void MachOFixture::writePointer(QByteArray &file, quint64 offset, quint64 value) const
{
    putPointer(file, int(offset), value);
}

QByteArray machOFatFile(const QVector<QPair<quint32, QByteArray>> &slices)
{
    QByteArray file(8 + 20 * slices.size(), '\0');
    qToBigEndian<quint32>(0xCAFEBABE, reinterpret_cast<uchar *>(file.data()));
    qToBigEndian<quint32>(quint32(slices.size()), reinterpret_cast<uchar *>(file.data()) + 4);
    for (int i = 0; i < slices.size(); ++i) {
        file.append(QByteArray(int(align(quint32(file.size()), 4096) - file.size()), '\0'));
        const quint32 offset = quint32(file.size());
        file.append(slices[i].second);
        uchar *entry = reinterpret_cast<uchar *>(file.data()) + 8 + 20 * i;
        qToBigEndian<quint32>(slices[i].first, entry);
        qToBigEndian<quint32>(0, entry + 4);
        qToBigEndian<quint32>(offset, entry + 8);
        qToBigEndian<quint32>(quint32(slices[i].second.size()), entry + 12);
        qToBigEndian<quint32>(12, entry + 16);
    }
    return file;
}

QByteArray machOFatFileOfStubs(quint32 count)
{
    const quint32 table = 8 + 20 * count;
    QByteArray file(int(table + 32 * count), '\0');
    uchar *p = reinterpret_cast<uchar *>(file.data());
    qToBigEndian<quint32>(0xCAFEBABE, p);
    qToBigEndian<quint32>(count, p + 4);
    for (quint32 i = 0; i < count; ++i) {
        setMachOFatEntry(file, i, 0x0100000C, table + 32 * i);
        qToBigEndian<quint32>(32, p + 8 + 20 * i + 12);
    }
    return file;
}

void setMachOFatEntry(QByteArray &fat, quint32 index, quint32 cpuType, quint32 offset)
{
    uchar *entry = reinterpret_cast<uchar *>(fat.data()) + 8 + 20 * index;
    qToBigEndian<quint32>(cpuType, entry);
    qToBigEndian<quint32>(offset, entry + 8);
}

QByteArray machOUnwindInfo(const UnwindInfoSpec &spec)
{
    QByteArray out;
    auto put = [&out](int offset, quint32 v) {
        if (out.size() < offset + 4)
            out.resize(offset + 4);
        qToLittleEndian(v, reinterpret_cast<uchar *>(out.data()) + offset);
    };
    auto put16 = [&out](int offset, quint16 v) {
        if (out.size() < offset + 2)
            out.resize(offset + 2);
        qToLittleEndian(v, reinterpret_cast<uchar *>(out.data()) + offset);
    };
    const quint32 commonOffset = 28;
    const quint32 personalityOffset = commonOffset + 4 * spec.common.size();
    const quint32 indexOffset = personalityOffset + 4 * spec.personalities.size();
    const quint32 indexCount = quint32(spec.pages.size()) + (spec.closingEntry ? 1 : 0);
    const quint32 lsdaOffset = indexOffset + 12 * indexCount;
    quint32 pageOffset = lsdaOffset + 8 * spec.lsdas.size();
    put(0, 1);
    put(4, commonOffset);
    put(8, quint32(spec.common.size()));
    put(12, personalityOffset);
    put(16, quint32(spec.personalities.size()));
    put(20, indexOffset);
    put(24, indexCount);
    for (int i = 0; i < spec.common.size(); ++i)
        put(int(commonOffset) + 4 * i, spec.common[i]);
    for (int i = 0; i < spec.personalities.size(); ++i)
        put(int(personalityOffset) + 4 * i, spec.personalities[i]);
    for (int i = 0; i < spec.lsdas.size(); ++i) {
        put(int(lsdaOffset) + 8 * i, spec.lsdas[i].first);
        put(int(lsdaOffset) + 8 * i + 4, spec.lsdas[i].second);
    }
    auto lsdaBefore = [&](quint32 funcOffset) {
        quint32 n = 0;
        for (const auto &l : spec.lsdas) {
            if (l.first < funcOffset)
                ++n;
        }
        return lsdaOffset + 8 * n;
    };
    for (int i = 0; i < spec.pages.size(); ++i) {
        const UnwindInfoPage &page = spec.pages[i];
        const int entry = int(indexOffset) + 12 * i;
        put(entry, page.funcOffset);
        put(entry + 4, pageOffset);
        put(entry + 8, lsdaBefore(page.funcOffset));
        const int p = int(pageOffset);
        if (!page.compressed) {
            put(p, page.kind ? page.kind : 2);
            put16(p + 4, 8);
            put16(p + 6, quint16(page.entries.size()));
            for (int k = 0; k < page.entries.size(); ++k) {
                put(p + 8 + 8 * k, page.entries[k].first);
                put(p + 12 + 8 * k, page.entries[k].second);
            }
            pageOffset += 8 + 8 * page.entries.size();
        } else {
            put(p, page.kind ? page.kind : 3);
            put16(p + 4, 12);
            put16(p + 6, quint16(page.words.size()));
            put16(p + 8, quint16(12 + 4 * page.words.size()));
            put16(p + 10, quint16(page.encodings.size()));
            for (int k = 0; k < page.words.size(); ++k)
                put(p + 12 + 4 * k, page.words[k]);
            for (int k = 0; k < page.encodings.size(); ++k)
                put(p + 12 + 4 * page.words.size() + 4 * k, page.encodings[k]);
            pageOffset += 12 + 4 * (page.words.size() + page.encodings.size());
        }
    }
    if (spec.closingEntry) {
        const int entry = int(indexOffset) + 12 * spec.pages.size();
        put(entry, spec.endFuncOffset);
        put(entry + 4, 0);
        put(entry + 8, lsdaOffset + 8 * spec.lsdas.size());
    }
    if (out.size() < int(pageOffset))
        out.resize(int(pageOffset));
    return out;
}
