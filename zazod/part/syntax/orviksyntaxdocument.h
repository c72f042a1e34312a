#ifndef ORVIKSYNTAXDOCUMENT_H
#define ORVIKSYNTAXDOCUMENT_H

// The reader of syntax-definition files: an XML document holding the tree of
// one definition at a time, with small walks over groups and items, and the
// list of the headers of every definition file found (kept in a header cache
// in orviksyntaxhighlightingrc). The registry owns the one reader that every
// highlighting build shares.

#include "orviksyntaxmodelistitem.h"

#include <QChar>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

class VConfig;
class ZazodSyntaxDocumentPrivate;

// A walking cursor over a definition: the groups are the child elements of
// parentElement, the items the child elements of the current group. Made by
// the reader on the heap; the caller returns it with freeGroupInfo().
class ZazodSyntaxContextData
{
public:
    QDomElement parentElement;
    QDomElement groupElement;
    QDomElement itemElement;
};

class ZazodSyntaxDocument : public QDomDocument
{
public:
    // Builds the definition list at once; force ignores the header cache.
    explicit ZazodSyntaxDocument(VConfig *config, bool force = false);
    ~ZazodSyntaxDocument();

    // Makes the file at identifier the loaded one, parsing it unless it is
    // loaded already. Shows an error box and returns false when the file
    // cannot be opened (the previous tree stays) or parsed (nothing stays).
    bool setIdentifier(const QString &identifier);
    // While set, the error texts of setIdentifier are appended here instead
    // of being shown, for whoever must show them later; null shows them.
    void setErrorSink(QStringList *errors);

    // The path whose tree is held; empty before the first load and after a
    // parse error.
    QString loadedPath() const;

    const QList<ZazodSyntaxModeListItem *> &definitionList() const;
    // Fills the definition list from the data folders; does nothing when it
    // holds headers already.
    void setupModeList(bool force = false);

    bool nextGroup(ZazodSyntaxContextData *data);
    bool nextItem(ZazodSyntaxContextData *data);
    QString groupItemData(const ZazodSyntaxContextData *data, const QString &name) const;
    QString groupData(const ZazodSyntaxContextData *data, const QString &name) const;
    void freeGroupInfo(ZazodSyntaxContextData *data);
    ZazodSyntaxContextData *getSubItems(ZazodSyntaxContextData *data);
    ZazodSyntaxContextData *getConfig(const QString &mainGroupName, const QString &config);
    ZazodSyntaxContextData *getGroupInfo(const QString &mainGroupName, const QString &group);

    // The trimmed, non-empty texts of the children of the first list named
    // type below the first mainGroup element. The reference is the reader's
    // own list, valid until the next call.
    QStringList &finddata(const QString &mainGroup, const QString &type, bool clearList = true);

    bool getElement(QDomElement &element, const QString &mainGroupName, const QString &config);

    // How attribute values of a definition are read.
    static bool readFlag(const QString &value);
    static QChar readChar(const QString &value);
    static int readInt(const QString &value);
    static QString readTrimmed(const QString &value);

    // Files parsed, and definition files opened, by every reader of the
    // process so far.
    static quint64 parseCount();
    static quint64 openCount();

private:
    ZazodSyntaxDocumentPrivate *const d;

    Q_DISABLE_COPY(ZazodSyntaxDocument)
};

#endif
