#ifndef ORVIKMODEMANAGER_H
#define ORVIKMODEMANAGER_H

// The file-type registry: the types stored in orvikmoderc merged with one
// generated type per syntax definition, sorted by section and name and
// headed by the built-in "Normal". It writes an edited list back and picks
// the type of a document from its URL and, failing that, from the MIME type
// of its content. The editor object owns the one instance.

#include "orvikfiletype.h"

#include <QHash>
#include <QList>
#include <QString>

class ZazodDocument;

class ZazodModeManager
{
public:
    ZazodModeManager();
    ~ZazodModeManager();

    // Rebuilds the list from orvikmoderc and the syntax definitions. Every
    // pointer and reference into the list goes stale.
    void update();
    // Stores types as the whole content of orvikmoderc and rebuilds the
    // list; the caller keeps its types.
    void save(const QList<ZazodFileType *> &types);

    // The name of the type detected for the document (contentFile, when not
    // empty, is sniffed for its MIME type); empty when none fits.
    QString fileType(ZazodDocument *doc, const QString &contentFile);
    // The first type named exactly name, or an empty type (number -1, no
    // name) when there is none.
    const ZazodFileType &fileType(const QString &name) const;
    // The name of the type whose masks match fileName; empty when none.
    QString wildcardsFind(const QString &fileName);

    const QList<ZazodFileType *> &list() const { return m_types; }

private:
    QList<ZazodFileType *> m_types;
    QHash<QString, ZazodFileType *> m_name2Type;

    ZazodModeManager(const ZazodModeManager &) = delete;
    ZazodModeManager &operator=(const ZazodModeManager &) = delete;
};

// The order of the list: by section, then by name, both without regard to
// case, on the stored (untranslated) fields.
bool compareZazodFileType(const ZazodFileType *left, const ZazodFileType *right);

#endif
