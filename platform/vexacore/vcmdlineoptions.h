#ifndef VCMDLINEOPTIONS_H
#define VCMDLINEOPTIONS_H

// A program's table of command-line options, in the order they are added.
// An entry's name is the option's name, followed by " <value>" when it takes
// a value ("start <name>"); a one-letter entry with an empty description just
// before a long entry is that option's short alias ("s" before "start <name>");
// a name that begins with '+' is a positional argument ("+[URL]").

#include "vlocalizedstring.h"

#include <QByteArray>
#include <QList>

class VCmdLineOptions
{
public:
    struct Entry {
        QByteArray name;
        VLocalizedString description;
        QByteArray defaultValue;
    };

    VCmdLineOptions();

    VCmdLineOptions &add(const QByteArray &name, const VLocalizedString &description = VLocalizedString(),
                         const QByteArray &defaultValue = QByteArray());
    VCmdLineOptions &add(const VCmdLineOptions &other);

    const QList<Entry> &entries() const;

private:
    QList<Entry> m_entries;
};

#endif
