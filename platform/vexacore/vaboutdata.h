#ifndef VABOUTDATA_H
#define VABOUTDATA_H

// What a program or component says about itself: internal and display
// names, version, description, licence, addresses, authors and credits.
// A value; copies share their data until one of them changes.

#include "vaboutperson.h"
#include "vlocalizedstring.h"

#include <QByteArray>
#include <QList>
#include <QSharedDataPointer>
#include <QString>

class VAboutDataPrivate;

class VAboutData
{
public:
    // Some keys share a number and cannot be told apart once stored: License_GPL and
    // License_GPL_V2 are both 1, and licenseName() answers "GPL v2" for either.
    enum LicenseKey {
        License_Custom = -2,
        License_File = -1,
        License_Unknown = 0,
        License_GPL = 1,
        License_GPL_V2 = 1,
        License_LGPL = 2,
        License_LGPL_V2 = 2,
        License_BSD = 3,
        License_Artistic = 4,
        License_QPL = 5,
        License_QPL_V1_0 = 5,
        License_GPL_V3 = 6,
        License_LGPL_V3 = 7,
    };

    VAboutData(const QByteArray &appName, const QByteArray &catalogName, const VLocalizedString &programName,
               const QByteArray &version, const VLocalizedString &shortDescription = VLocalizedString(),
               LicenseKey licenseType = License_Unknown,
               const VLocalizedString &copyrightStatement = VLocalizedString(),
               const VLocalizedString &otherText = VLocalizedString(), const QByteArray &homePageAddress = QByteArray(),
               const QByteArray &bugsEmailAddress = QByteArray());
    // Declaring these keeps the compiler from generating move operations, so a move falls back to
    // a copy, which only raises the reference count.
    VAboutData(const VAboutData &other);
    VAboutData &operator=(const VAboutData &other);
    ~VAboutData();

    // Each call appends one person without looking for duplicates; authors() returns them in the
    // order of the calls.
    VAboutData &addAuthor(const VLocalizedString &name, const VLocalizedString &task = VLocalizedString(),
                          const QByteArray &emailAddress = QByteArray(), const QByteArray &webAddress = QByteArray());
    VAboutData &addCredit(const VLocalizedString &name, const VLocalizedString &task = VLocalizedString(),
                          const QByteArray &emailAddress = QByteArray(), const QByteArray &webAddress = QByteArray());
    // Replaces both texts, unlike the add methods. Each may hold several comma-separated entries,
    // which must be in the same order in both.
    VAboutData &setTranslator(const VLocalizedString &name, const VLocalizedString &emailAddress);
    VAboutData &setProgramIconName(const QString &iconName);
    VAboutData &setOrganizationDomain(const QByteArray &domain);
    VAboutData &setLicense(LicenseKey licenseKey);
    VAboutData &setVersion(const QByteArray &version);
    VAboutData &setProgramName(const VLocalizedString &programName);
    VAboutData &setShortDescription(const VLocalizedString &shortDescription);
    VAboutData &setHomepage(const QByteArray &homepage);
    VAboutData &setBugAddress(const QByteArray &bugAddress);
    VAboutData &setCatalogName(const QByteArray &catalogName);

    QString appName() const;
    QString catalogName() const;
    QString programName() const;
    QString version() const;
    QString shortDescription() const;
    QString copyrightStatement() const;
    QString otherText() const;
    QString homepage() const;
    QString bugAddress() const;
    QString organizationDomain() const;
    QString programIconName() const;
    LicenseKey licenseKey() const;
    QString licenseName() const;

    QList<VAboutPerson> authors() const;
    QList<VAboutPerson> credits() const;
    // The translators from the catalogue's name and e-mail placeholders;
    // empty while the texts still hold the untranslated placeholders.
    QList<VAboutPerson> translators() const;

private:
    // Allocated by the constructor and not null afterwards, so the methods use it without a check.
    // In const methods it gives const access and makes no copy of the data.
    QSharedDataPointer<VAboutDataPrivate> d;
};

#endif
