#ifndef VCHARSETS_H
#define VCHARSETS_H

// The text codecs by name, accepting the older and descriptive spellings of
// encoding names ("ISO 8859-15", "Western European ( ISO-8859-15 )").
// Reached through VGlobal::charsets().

#include <QList>
#include <QString>
#include <QStringList>

class QTextCodec;

class VCharsets
{
public:
    VCharsets();
    ~VCharsets();

    // The codec of a name; for an unknown name the Latin-1 codec, with known
    // set to false.
    QTextCodec *codecForName(const QString &name) const;
    QTextCodec *codecForName(const QString &name, bool &known) const;

    // The encoding name inside a descriptive name, or the name itself.
    QString encodingForName(const QString &descriptiveName) const;
    QStringList availableEncodingNames() const;
    // "Script ( name )" for every encoding the codec registry knows, sorted.
    QStringList descriptiveEncodingNames() const;
    QString descriptionForEncoding(const QString &encoding) const;
    // One list per script: the script's display name, then its encodings.
    QList<QStringList> encodingsByScript() const;

private:
    VCharsets(const VCharsets &) = delete;
    VCharsets &operator=(const VCharsets &) = delete;
};

#endif
