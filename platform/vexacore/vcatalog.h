#ifndef VCATALOG_H
#define VCATALOG_H

// One translation catalogue in one language: the texts of a gettext PO file
// "<data>/locale/<language>/LC_MESSAGES/<name>.po" (the user's data folder,
// then the shipped and system data folders). The static half is the
// process-wide translation: the catalogue names that libraries register
// (VCatalogLoader), the user's languages, and the lookup that
// VLocalizedString::toString() makes.

#include <QExplicitlySharedDataPointer>
#include <QString>
#include <QStringList>

class VCatalogPrivate;

class VCatalog
{
public:
    // Reads the catalogue at once; one that is missing or unreadable is
    // empty and translates nothing.
    VCatalog(const QString &name, const QString &language);
    VCatalog(const VCatalog &other);
    VCatalog &operator=(const VCatalog &other);
    ~VCatalog();

    QString name() const;
    QString language() const;
    // The file the texts came from; empty when none was found.
    QString fileName() const;
    bool isEmpty() const;

    // The translation of text in context (null context: none), or a null
    // string when the catalogue has none. With a plural text, the form is
    // chosen by n (n == 1 the first, else the second).
    QString translate(const char *context, const char *text, const char *plural = nullptr, qlonglong n = 1) const;

    // Reads a PO text; false when it is damaged (what was read before stays).
    bool parse(const QByteArray &po);

    // --- process-wide translation ---
    static void insertCatalogName(const QString &name);
    static void removeCatalogName(const QString &name);
    static QStringList catalogNames();
    // The languages to translate into, best first; by default from
    // LANGUAGE, LC_ALL, LC_MESSAGES and LANG. Changing them takes effect
    // for every text turned into a string afterwards.
    static void setLanguages(const QStringList &languages);
    static QStringList languages();
    // The languages the environment asks for, read now.
    static QStringList languagesFromEnvironment();
    // The first translation in the languages and registered catalogues, or
    // a null string when there is none.
    static QString lookup(const char *context, const char *text, const char *plural = nullptr, qlonglong n = 1);

private:
    QExplicitlySharedDataPointer<VCatalogPrivate> d;
};

#endif
