/*
 * Describes metadata properties from one constant table. A PropertyInfo copies its row into a
 * private object when it is made, translating the label at that moment, and the getters then read
 * only that copy. Lookup by name goes through a hash from lower-case names to property numbers,
 * and the number found is handed to the same constructor.
 */
#include "propertyinfo.h"

#include "vcatalogloader.h"
#include "vlocalizedstring.h"

#include <QHash>

namespace Tagora
{

namespace
{
// Makes the platform's translation look in the library's catalogue from the
// moment the library is loaded.
const VCatalogLoader loader(QStringLiteral("tagora"));

// One table entry, kept as plain character pointers so that the table needs no string objects; the
// constructor turns them into QString values for each PropertyInfo.
struct PropertyRow {
    // Matched without regard to letter case by fromName(), so two rows must not differ in case
    // alone.
    const char *name;
    // Passed with the label to vi18nc(), where it tells equal English words of different meaning
    // apart.
    const char *context;
    const char *label;
    QVariant::Type type;
    bool indexed;
};

// Rows 1 to 50 of the property table, in order.
const PropertyRow propertyRows[] = {
    {"bitRate", "@label", "Bitrate", QVariant::Int, false},
    {"channels", "@label", "Channels", QVariant::Int, false},
    {"duration", "@label", "Duration", QVariant::Int, false},
    {"genre", "@label music genre", "Genre", QVariant::StringList, false},
    {"sampleRate", "@label", "Sample Rate", QVariant::Int, false},
    {"trackNumber", "@label music track number", "Track Number", QVariant::Int, false},
    {"releaseYear", "@label", "Release Year", QVariant::Int, false},
    {"comment", "@label", "Comment", QVariant::String, false},
    {"artist", "@label", "Artist", QVariant::StringList, true},
    {"album", "@label music album", "Album", QVariant::String, true},
    {"albumArtist", "@label", "Album Artist", QVariant::StringList, true},
    {"composer", "@label", "Composer", QVariant::String, false},
    {"lyricist", "@label", "Lyricist", QVariant::StringList, false},
    {"author", "@label", "Author", QVariant::StringList, true},
    {"title", "@label", "Title", QVariant::String, true},
    {"subject", "@label", "Subject", QVariant::String, false},
    {"creator", "@label", "Creator", QVariant::String, false},
    {"generator", "@label", "Generator", QVariant::String, false},
    {"pageCount", "@label", "Page Count", QVariant::Int, false},
    {"wordCount", "@label number of words", "Word Count", QVariant::Int, false},
    {"lineCount", "@label number of lines", "Line Count", QVariant::Int, false},
    {"language", "@label", "Language", QVariant::String, false},
    {"copyright", "@label", "Copyright", QVariant::String, false},
    {"publisher", "@label", "Publisher", QVariant::String, true},
    {"description", "@label", "Description", QVariant::String, false},
    {"creationDate", "@label", "Creation Date", QVariant::String, true},
    {"keywords", "@label", "Keywords", QVariant::StringList, false},
    {"width", "@label", "Width", QVariant::Int, false},
    {"height", "@label", "Height", QVariant::Int, false},
    {"aspectRatio", "@label", "Aspect Ratio", QVariant::Int, false},
    {"frameRate", "@label", "Frame Rate", QVariant::Int, false},
    {"imageMake", "@label EXIF", "Image Make", QVariant::String, false},
    {"imageModel", "@label EXIF", "Image Model", QVariant::String, false},
    {"imageDateTime", "@label EXIF", "Image Date Time", QVariant::DateTime, false},
    {"imageOrientation", "@label EXIF", "Image Orientation", QVariant::Int, false},
    {"photoFlash", "@label EXIF", "Photo Flash", QVariant::Int, false},
    {"photoPixelXDimension", "@label EXIF", "Photo X Dimension", QVariant::Int, false},
    {"photoPixelYDimension", "@label EXIF", "Photo Y Dimension", QVariant::Int, false},
    {"photoDateTimeOriginal", "@label EXIF", "Photo Original Date Time", QVariant::DateTime, false},
    {"photoFocalLength", "@label EXIF", "Photo Focal Length", QVariant::Double, false},
    {"photoFocalLengthIn35mmFilm", "@label EXIF", "Photo Focal Length 35mm", QVariant::Double, false},
    {"photoExposureTime", "@label EXIF", "Photo Exposure Time", QVariant::Double, false},
    {"photoFNumber", "@label EXIF", "Photo F Number", QVariant::Int, false},
    {"photoApertureValue", "@label EXIF", "Photo Aperture Value", QVariant::Double, false},
    {"photoExposureBiasValue", "@label EXIF", "Photo Exposure Bias", QVariant::Double, false},
    {"photoWhiteBalance", "@label EXIF", "Photo White Balance", QVariant::Int, false},
    {"photoMeteringMode", "@label EXIF", "Photo Metering Mode", QVariant::Int, false},
    {"photoISOSpeedRatings", "@label EXIF", "Photo ISO Speed Rating", QVariant::Int, false},
    {"photoSaturation", "@label EXIF", "Photo Saturation", QVariant::Int, false},
    {"photoSharpness", "@label EXIF", "Photo Sharpness", QVariant::Int, false},
};

const int propertyRowCount = int(sizeof(propertyRows) / sizeof(propertyRows[0]));
// Checks only the number of rows. Their order has to be kept by hand, since a row's position is
// what ties it to its enum value.
static_assert(sizeof(propertyRows) / sizeof(propertyRows[0]) == Property::PhotoSharpness, "one row per property");

// Lower-case machine names to properties, built once: the first callers may
// come from several threads at once.
const QHash<QString, int> &propertyHash()
{
    // Initialising a function-local static is thread-safe in C++: one thread fills the hash while
    // others wait, and afterwards it is only read.
    static const QHash<QString, int> hash = [] {
        QHash<QString, int> h;
        // Index i stands for property i + 1, because Empty has no row. "albumArtist" is at index
        // 10, so "albumartist" maps to 11, which is Property::AlbumArtist.
        for (int i = 0; i < propertyRowCount; ++i)
            h.insert(QString::fromLatin1(propertyRows[i].name).toLower(), i + 1);
        return h;
    }();
    return hash;
}
}

// Filled by the PropertyInfo constructor and owned by exactly one PropertyInfo; copying and
// assigning duplicate the contents, not the pointer.
class PropertyInfoPrivate
{
public:
    Property::Property prop;
    QString name;
    QString displayName;
    QVariant::Type valueType;
    bool shouldBeIndexed;
};

// Starts from the defaults for a property without a row: no name, no label, an invalid value type
// and indexing switched on. The body overwrites them only when it finds a description.
PropertyInfo::PropertyInfo(Property::Property property)
    : d(new PropertyInfoPrivate{property, QString(), QString(), QVariant::Invalid, true})
{
    // Empty gets a machine name but keeps the other defaults, so its label is empty and
    // shouldBeIndexed() returns true.
    if (property == Property::Empty) {
        d->name = QStringLiteral("empty");
        return;
    }
    const int value = int(property);
    // An enum variable can hold a number that has no row, for instance one cast from an integer.
    // 51 stops here: property() still returns 51, while the name stays empty and the type invalid.
    if (value < 1 || value > propertyRowCount)
        return;
    const PropertyRow &row = propertyRows[value - 1];
    d->name = QString::fromLatin1(row.name);
    // The translated text is stored, so a later change of language does not reach objects that
    // already exist.
    d->displayName = vi18nc(row.context, row.label).toString();
    d->valueType = row.type;
    d->shouldBeIndexed = row.indexed;
}

PropertyInfo::PropertyInfo(const PropertyInfo &other)
    : d(new PropertyInfoPrivate(*other.d))
{
}

PropertyInfo &PropertyInfo::operator=(const PropertyInfo &other)
{
    // Copies the contents into the private object this one already owns, so nothing is allocated
    // anew or left behind; assigning an object to itself is skipped.
    if (this != &other)
        *d = *other.d;
    return *this;
}

PropertyInfo::~PropertyInfo()
{
    delete d;
}

QString PropertyInfo::name() const
{
    return d->name;
}
QString PropertyInfo::displayName() const
{
    return d->displayName;
}
Property::Property PropertyInfo::property() const
{
    return d->prop;
}
QVariant::Type PropertyInfo::valueType() const
{
    return d->valueType;
}
bool PropertyInfo::shouldBeIndexed() const
{
    return d->shouldBeIndexed;
}

PropertyInfo PropertyInfo::fromName(const QString &name)
{
    // A name missing from the hash yields Property::Empty, and so does "empty" itself, which has
    // no row. The caller therefore gets a usable object in every case and can test property() for
    // Empty.
    return PropertyInfo(Property::Property(propertyHash().value(name.toLower(), Property::Empty)));
}

}
