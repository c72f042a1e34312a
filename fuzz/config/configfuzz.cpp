// libFuzzer harness of the configuration reader: every input is one
// configuration file, read alone, whose groups (a few levels of child groups
// too) and entries are listed and read as every type the system stores.

#include "fuzzcommon.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QColor>
#include <QFont>
#include <QStringList>

namespace
{
void readGroup(const VConfigGroup &group, int depth)
{
    const QStringList keys = group.keyList();
    for (int i = 0; i < keys.size() && i < 40; ++i) {
        const QString &key = keys.at(i);
        (void)group.readEntry(key, QString());
        (void)group.readEntry(key, 0);
        (void)group.readEntry(key, 0.0);
        (void)group.readEntry(key, false);
        (void)group.readEntry(key, QStringList());
        (void)group.readEntry(key, QList<int>());
        (void)group.readEntry(key, QColor());
        (void)group.readEntry(key, QFont());
        (void)group.isEntryImmutable(key);
    }
    (void)group.entryMap();
    if (depth >= 3)
        return;
    const QStringList children = group.groupList();
    for (int i = 0; i < children.size() && i < 10; ++i)
        readGroup(group.group(children.at(i)), depth + 1);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    const QString path = VexaFuzz::writeInput(data, size, QStringLiteral("fuzzrc"));
    VConfig config(path, VConfig::SimpleConfig);
    (void)config.parseErrors();
    (void)config.isImmutable();
    const QStringList groups = config.groupList();
    readGroup(config.group(QString()), 2);
    for (int i = 0; i < groups.size() && i < 20; ++i) {
        (void)config.isGroupImmutable(groups.at(i));
        readGroup(config.group(groups.at(i)), 0);
    }
    return 0;
}
