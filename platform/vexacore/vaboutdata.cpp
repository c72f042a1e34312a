/*
 * Keeps a program's description in one reference-counted private object and hands it out mostly as
 * QString. The constructor and the setters store byte arrays or VLocalizedString values there, and
 * the getters convert them on each call, so translatable fields are resolved when they are read.
 * Authors and credits differ: they become VAboutPerson entries as they are added. Translators are
 * stored as two comma-separated texts and split into persons on each request. Setters write
 * through the non-const d pointer, which first detaches from other copies.
 */
#include "vaboutdata.h"

#include <QStringList>

// QSharedData supplies the reference count that QSharedDataPointer works with. The class has to
// stay copyable, because detaching a shared object clones it with the copy constructor.
class VAboutDataPrivate : public QSharedData
{
public:
    QByteArray appName;
    QByteArray catalogName;
    VLocalizedString programName;
    QByteArray version;
    VLocalizedString shortDescription;
    VAboutData::LicenseKey license = VAboutData::License_Unknown;
    VLocalizedString copyright;
    VLocalizedString otherText;
    QByteArray homepage;
    QByteArray bugAddress;
    QByteArray organizationDomain;
    // Empty means not set; programIconName() then answers with the application name.
    QString programIconName;
    QList<VAboutPerson> authors;
    QList<VAboutPerson> credits;
    // Together with translatorEmails this forms two parallel comma-separated lists, which
    // translators() pairs by position.
    VLocalizedString translatorNames;
    VLocalizedString translatorEmails;
};

VAboutData::VAboutData(const QByteArray &appName, const QByteArray &catalogName, const VLocalizedString &programName,
                       const QByteArray &version, const VLocalizedString &shortDescription, LicenseKey licenseType,
                       const VLocalizedString &copyrightStatement, const VLocalizedString &otherText,
                       const QByteArray &homePageAddress, const QByteArray &bugsEmailAddress)
    : d(new VAboutDataPrivate)
{
    // Icon name, organization domain and translators have no parameter here and keep their
    // defaults until their setters are called.
    d->appName = appName;
    d->catalogName = catalogName;
    d->programName = programName;
    d->version = version;
    d->shortDescription = shortDescription;
    d->license = licenseType;
    d->copyright = copyrightStatement;
    d->otherText = otherText;
    d->homepage = homePageAddress;
    d->bugAddress = bugsEmailAddress;
}

// Defaulted here rather than in the header, because copying or destroying the d pointer needs the
// complete VAboutDataPrivate.
VAboutData::VAboutData(const VAboutData &other) = default;
VAboutData &VAboutData::operator=(const VAboutData &other) = default;
VAboutData::~VAboutData() = default;

VAboutData &VAboutData::addAuthor(const VLocalizedString &name, const VLocalizedString &task,
                                  const QByteArray &emailAddress, const QByteArray &webAddress)
{
    // toString() runs now, so name and task keep the wording of this moment; a later change of
    // language does not reach them.
    d->authors.append(
        VAboutPerson(name.toString(), task.toString(), QString::fromUtf8(emailAddress), QString::fromUtf8(webAddress)));
    return *this;
}

VAboutData &VAboutData::addCredit(const VLocalizedString &name, const VLocalizedString &task,
                                  const QByteArray &emailAddress, const QByteArray &webAddress)
{
    d->credits.append(
        VAboutPerson(name.toString(), task.toString(), QString::fromUtf8(emailAddress), QString::fromUtf8(webAddress)));
    return *this;
}

VAboutData &VAboutData::setTranslator(const VLocalizedString &name, const VLocalizedString &emailAddress)
{
    d->translatorNames = name;
    d->translatorEmails = emailAddress;
    return *this;
}

VAboutData &VAboutData::setProgramIconName(const QString &iconName)
{
    d->programIconName = iconName;
    return *this;
}

VAboutData &VAboutData::setOrganizationDomain(const QByteArray &domain)
{
    d->organizationDomain = domain;
    return *this;
}

VAboutData &VAboutData::setLicense(LicenseKey licenseKey)
{
    d->license = licenseKey;
    return *this;
}

VAboutData &VAboutData::setVersion(const QByteArray &version)
{
    d->version = version;
    return *this;
}

VAboutData &VAboutData::setProgramName(const VLocalizedString &programName)
{
    d->programName = programName;
    return *this;
}

VAboutData &VAboutData::setShortDescription(const VLocalizedString &shortDescription)
{
    d->shortDescription = shortDescription;
    return *this;
}

VAboutData &VAboutData::setHomepage(const QByteArray &homepage)
{
    d->homepage = homepage;
    return *this;
}

VAboutData &VAboutData::setBugAddress(const QByteArray &bugAddress)
{
    d->bugAddress = bugAddress;
    return *this;
}

VAboutData &VAboutData::setCatalogName(const QByteArray &catalogName)
{
    d->catalogName = catalogName;
    return *this;
}

QString VAboutData::appName() const
{
    return QString::fromUtf8(d->appName);
}
QString VAboutData::catalogName() const
{
    return QString::fromUtf8(d->catalogName);
}
QString VAboutData::programName() const
{
    return d->programName.toString();
}
QString VAboutData::version() const
{
    return QString::fromLatin1(d->version);
}
QString VAboutData::shortDescription() const
{
    return d->shortDescription.toString();
}
QString VAboutData::copyrightStatement() const
{
    return d->copyright.toString();
}
QString VAboutData::otherText() const
{
    return d->otherText.toString();
}
QString VAboutData::homepage() const
{
    return QString::fromUtf8(d->homepage);
}
QString VAboutData::bugAddress() const
{
    return QString::fromUtf8(d->bugAddress);
}
QString VAboutData::organizationDomain() const
{
    return QString::fromUtf8(d->organizationDomain);
}
QString VAboutData::programIconName() const
{
    // With appName "edit" and no icon set, the answer is "edit".
    return d->programIconName.isEmpty() ? appName() : d->programIconName;
}
VAboutData::LicenseKey VAboutData::licenseKey() const
{
    return d->license;
}

QString VAboutData::licenseName() const
{
    // License_GPL, License_LGPL and License_QPL have the same numbers as the V2 and V1_0 keys and
    // are covered by those cases; adding them would be a duplicate case error. Without a default
    // label, compilers that warn about unhandled enumerators can point out a key added later.
    switch (d->license) {
    case License_GPL_V2:
        return QStringLiteral("GPL v2");
    case License_LGPL_V2:
        return QStringLiteral("LGPL v2");
    case License_BSD:
        return QStringLiteral("BSD License");
    case License_Artistic:
        return QStringLiteral("Artistic License");
    case License_QPL_V1_0:
        return QStringLiteral("QPL v1.0");
    case License_GPL_V3:
        return QStringLiteral("GPL v3");
    case License_LGPL_V3:
        return QStringLiteral("LGPL v3");
    // Both keys give the same name, so a caller that must tell them apart has to use licenseKey().
    case License_Custom:
    case License_File:
        return QStringLiteral("Custom");
    case License_Unknown:
        break;
    }
    return QStringLiteral("Not specified");
}

QList<VAboutPerson> VAboutData::authors() const
{
    return d->authors;
}
QList<VAboutPerson> VAboutData::credits() const
{
    return d->credits;
}

QList<VAboutPerson> VAboutData::translators() const
{
    QList<VAboutPerson> result;
    // Without names there is nobody to list, even if addresses were set.
    if (d->translatorNames.isEmpty())
        return result;
    // Both conditions of the next test must hold. Names written directly into the program, such as
    // "A,B", may also come back unchanged, but they are not the placeholder and are listed.
    const QString names = d->translatorNames.toString();
    // The untranslated placeholder means that no translator is known.
    if (names == QString::fromUtf8(d->translatorNames.text()) && names == QLatin1String("Your names"))
        return result;
    // Names and addresses are matched by position: names "A, B, C" with e-mails "x,,z" give A with
    // x, B with an empty address and C with z.
    const QStringList nameList = names.split(QLatin1Char(','));
    QStringList emailList;
    // Empty parts have to stay, or each address after a gap would move to the person before.
    if (!d->translatorEmails.isEmpty())
        emailList = d->translatorEmails.toString().split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (int i = 0; i < nameList.size(); ++i) {
        // The address list may be shorter than the name list; the remaining persons get a null
        // string, since at() must not be called past the end. Surplus addresses are ignored.
        const QString email = i < emailList.size() ? emailList.at(i).trimmed() : QString();
        // The e-mail placeholder is tested separately, so translated names with untranslated
        // addresses still give persons, just without an address.
        result.append(VAboutPerson(nameList.at(i).trimmed(), QString(),
                                   email == QLatin1String("Your emails") ? QString() : email));
    }
    return result;
}
