#ifndef ORVIK_SCRIPTHEADER_H
#define ORVIK_SCRIPTHEADER_H

// The general part of a script file's header: license, author, revision,
// the component version it needs, its translation catalogue and which kind
// of script it is. A plain value; every script carries a copy of its own.

#include <QString>

// Which script folder a script came from.
enum ZazodScriptKind { IndentationKind = 0, CommandLineKind = 1, UnknownKind = 2 };

class ZazodScriptHeader
{
public:
    ZazodScriptHeader() = default;
    ZazodScriptHeader(const ZazodScriptHeader &other) = default;
    ZazodScriptHeader &operator=(const ZazodScriptHeader &other) = default;
    virtual ~ZazodScriptHeader();

    const QString &license() const { return m_license; }
    void setLicense(const QString &license) { m_license = license; }

    const QString &author() const { return m_author; }
    void setAuthor(const QString &author) { m_author = author; }

    int revision() const { return m_revision; }
    void setRevision(int revision) { m_revision = revision; }

    const QString &requiredVersion() const { return m_requiredVersion; }
    void setRequiredVersion(const QString &version) { m_requiredVersion = version; }

    const QString &i18nCatalog() const { return m_i18nCatalog; }
    void setI18nCatalog(const QString &catalog) { m_i18nCatalog = catalog; }

    ZazodScriptKind scriptType() const { return m_kind; }
    void setScriptType(ZazodScriptKind kind) { m_kind = kind; }

private:
    QString m_license;
    QString m_author;
    int m_revision = 0;
    QString m_requiredVersion;
    QString m_i18nCatalog;
    ZazodScriptKind m_kind = UnknownKind;
};

#endif
