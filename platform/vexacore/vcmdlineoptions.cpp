/*
 * Builds the option table by appending; add() returns the table itself so that calls chain, and a
 * repeated name becomes a second entry.
 */
#include "vcmdlineoptions.h"

VCmdLineOptions::VCmdLineOptions() = default;

VCmdLineOptions &VCmdLineOptions::add(const QByteArray &name, const VLocalizedString &description,
                                      const QByteArray &defaultValue)
{
    m_entries.append(Entry{name, description, defaultValue});
    return *this;
}

VCmdLineOptions &VCmdLineOptions::add(const VCmdLineOptions &other)
{
    m_entries.append(other.m_entries);
    return *this;
}

const QList<VCmdLineOptions::Entry> &VCmdLineOptions::entries() const
{
    return m_entries;
}
