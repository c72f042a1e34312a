#ifndef ORVIKFILETYPE_H
#define ORVIKFILETYPE_H

// One file type (mode): a named bundle of file-name masks, MIME types, a
// priority, a highlighting, an indentation mode and a document-variable
// line. A plain record, copied field by field.

#include <QString>
#include <QStringList>

class ZazodFileType
{
public:
    // The position of the type's group in orvikmoderc when it was read from
    // there; never stored.
    int number = -1;
    QString name;
    QString section;
    QStringList wildcards;
    QStringList mimetypes;
    int priority = 0;
    QString variables;
    QString highlighting;
    // Made from a syntax definition: shown translated, neither renamed nor
    // deleted by the user.
    bool highlightingGenerated = false;
    QString highlightingVersion;
    QString indenter;

    // Generated types show the translation of their name and section (in
    // the contexts "Language" and "Language Section"); others their own.
    QString nameTranslated() const;
    QString sectionTranslated() const;
};

#endif
