#ifndef ORVIKSCHEMAEXPORTFILE_P_H
#define ORVIKSCHEMAEXPORTFILE_P_H

// What both export files (a whole schema, one highlighting's styles) do when
// they are opened and written: an overwritten file holds the new export
// alone, and a file that could not be written is reported, not taken for a
// success.

#include <vconfig.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>

namespace ZazodSchemaExport
{
inline void clear(VConfig &file)
{
    for (const QString &group : file.groupList())
        file.deleteGroup(group);
}

inline bool write(VConfig &file, const QString &path, QWidget *parent)
{
    if (file.sync())
        return true;
    // Left pending, the changes would be tried again when the file closes.
    file.markAsClean();
    VMessageBox::sorry(parent, i18n("The file %1 could not be written.", path), i18n("Export failure"));
    return false;
}
}

#endif
