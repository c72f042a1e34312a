// The property and type tables: every row, values outside them, copies,
// look-up by name from several threads, and labels in a switched language.

#include "propertyinfo.h"
#include "typeinfo.h"
#include "vcatalog.h"
#include "vexatest.h"

#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <atomic>

using namespace Tagora;

// QtTest runs initTestCase() first and then the other slots in the order declared here. A slot
// ending in _data is not a test: it fills the rows for the slot of the same name, which then runs
// once per row.
class PropertyInfoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Stays ahead of table(), which calls fromName() itself and would leave the threads nothing to
    // build.
    void fromNameThreads();
    void table_data();
    void table();
    void tableInvariants();
    void outsideTable_data();
    void outsideTable();
    void types_data();
    void types();
    void copies();
    void fromName_data();
    void fromName();
    void labelsFollowLanguage();
};

void PropertyInfoTest::initTestCase()
{
    // Tests run in English whatever the machine says.
    VCatalog::setLanguages(QStringList());
}

void PropertyInfoTest::table_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("indexed");

    const int I = QVariant::Int, D = QVariant::Double, S = QVariant::String, L = QVariant::StringList,
              T = QVariant::DateTime;
    // A row's position is the number of its property: "empty" is 0, "bitRate" 1, "photoSharpness"
    // 50. Inserting or moving a row renumbers those after it, so the order has to follow the
    // Property enum.
    const struct {
        const char *name;
        const char *label;
        int type;
        bool indexed;
    } rows[] = {
        {"empty", "", QVariant::Invalid, true},
        {"bitRate", "Bitrate", I, false},
        {"channels", "Channels", I, false},
        {"duration", "Duration", I, false},
        {"genre", "Genre", L, false},
        {"sampleRate", "Sample Rate", I, false},
        {"trackNumber", "Track Number", I, false},
        {"releaseYear", "Release Year", I, false},
        {"comment", "Comment", S, false},
        {"artist", "Artist", L, true},
        {"album", "Album", S, true},
        {"albumArtist", "Album Artist", L, true},
        {"composer", "Composer", S, false},
        {"lyricist", "Lyricist", L, false},
        {"author", "Author", L, true},
        {"title", "Title", S, true},
        {"subject", "Subject", S, false},
        {"creator", "Creator", S, false},
        {"generator", "Generator", S, false},
        {"pageCount", "Page Count", I, false},
        {"wordCount", "Word Count", I, false},
        {"lineCount", "Line Count", I, false},
        {"language", "Language", S, false},
        {"copyright", "Copyright", S, false},
        {"publisher", "Publisher", S, true},
        {"description", "Description", S, false},
        {"creationDate", "Creation Date", S, true},
        {"keywords", "Keywords", L, false},
        {"width", "Width", I, false},
        {"height", "Height", I, false},
        {"aspectRatio", "Aspect Ratio", I, false},
        {"frameRate", "Frame Rate", I, false},
        {"imageMake", "Image Make", S, false},
        {"imageModel", "Image Model", S, false},
        {"imageDateTime", "Image Date Time", T, false},
        {"imageOrientation", "Image Orientation", I, false},
        {"photoFlash", "Photo Flash", I, false},
        {"photoPixelXDimension", "Photo X Dimension", I, false},
        {"photoPixelYDimension", "Photo Y Dimension", I, false},
        {"photoDateTimeOriginal", "Photo Original Date Time", T, false},
        {"photoFocalLength", "Photo Focal Length", D, false},
        {"photoFocalLengthIn35mmFilm", "Photo Focal Length 35mm", D, false},
        {"photoExposureTime", "Photo Exposure Time", D, false},
        {"photoFNumber", "Photo F Number", I, false},
        {"photoApertureValue", "Photo Aperture Value", D, false},
        {"photoExposureBiasValue", "Photo Exposure Bias", D, false},
        {"photoWhiteBalance", "Photo White Balance", I, false},
        {"photoMeteringMode", "Photo Metering Mode", I, false},
        {"photoISOSpeedRatings", "Photo ISO Speed Rating", I, false},
        {"photoSaturation", "Photo Saturation", I, false},
        {"photoSharpness", "Photo Sharpness", I, false},
    };
    int value = 0;
    for (const auto &row : rows) {
        QTest::newRow(row.name) << value << QString::fromLatin1(row.name) << QString::fromLatin1(row.label) << row.type
                                << row.indexed;
        ++value;
    }
}

void PropertyInfoTest::table()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(int, type);
    QFETCH(bool, indexed);

    // The braces matter: with round brackets this line would declare a function taking a parameter
    // called value, not an object.
    const PropertyInfo info{Property::Property(value)};
    QCOMPARE(int(info.property()), value);
    QCOMPARE(info.name(), name);
    QCOMPARE(info.displayName(), label);
    QCOMPARE(int(info.valueType()), type);
    QCOMPARE(info.shouldBeIndexed(), indexed);
    // Row 0 is left out because fromName() also answers 0 for a name it does not know, so a match
    // would prove nothing.
    if (value != 0)
        QCOMPARE(int(PropertyInfo::fromName(name).property()), value);
}

void PropertyInfoTest::tableInvariants()
{
    QList<int> indexed;
    // 50 is the number of the last row in table_data(). A property added after it is not looked at
    // here until this bound grows too.
    for (int v = 0; v <= 50; ++v) {
        const PropertyInfo info{Property::Property(v)};
        if (info.shouldBeIndexed())
            indexed.append(v);
        // Numbers and date-times must stay out of the index. "creationDate" (26) may be indexed
        // because its type is String, whereas "imageDateTime" (34) is a DateTime and may not.
        const QVariant::Type t = info.valueType();
        if (t == QVariant::Int || t == QVariant::Double || t == QVariant::DateTime)
            QVERIFY2(!info.shouldBeIndexed(), qPrintable(info.name() + QStringLiteral(" must not be indexed")));
    }
    // The brackets around the list keep the preprocessor from splitting it at its commas into
    // extra macro arguments. The numbers are the rows marked true in table_data(), from "empty"
    // (0) to "creationDate" (26).
    QCOMPARE(indexed, (QList<int>{0, 9, 10, 11, 14, 15, 24, 26}));
}

void PropertyInfoTest::outsideTable_data()
{
    QTest::addColumn<int>("value");
    // 51 and -1 lie just past either end of the table; the other two rows are far outside, where
    // an unchecked index would reach well beyond the array.
    QTest::newRow("51") << 51;
    QTest::newRow("-1") << -1;
    QTest::newRow("1000") << 1000;
    QTest::newRow("minimum int") << std::numeric_limits<int>::min();
}

void PropertyInfoTest::outsideTable()
{
    QFETCH(int, value);
    const PropertyInfo info(static_cast<Property::Property>(value));
    // The number given is kept although no row belongs to it; it is not turned into 0.
    QCOMPARE(int(info.property()), value);
    QCOMPARE(info.name(), QString());
    QCOMPARE(info.displayName(), QString());
    QCOMPARE(info.valueType(), QVariant::Invalid);
    // A value without a row counts as indexed, just as row 0 does, despite its invalid type.
    QVERIFY(info.shouldBeIndexed());
}

void PropertyInfoTest::types_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");

    // Listed in the order of the Type enum, since the loop below uses the position as the value:
    // "Archive" is 0, "Text" 7. The rows 8 and -1 then expect empty texts.
    const char *const names[] = {"Archive",  "Audio",       "Video",        "Image",
                                 "Document", "Spreadsheet", "Presentation", "Text"};
    for (int i = 0; i < 8; ++i)
        QTest::newRow(names[i]) << i << QString::fromLatin1(names[i]);
    QTest::newRow("8") << 8 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void PropertyInfoTest::types()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    const TypeInfo info(static_cast<Type::Type>(value));
    QCOMPARE(info.name(), name);
    // With no language set the label equals the name, so one column serves both;
    // labelsFollowLanguage() has the case where they differ.
    QCOMPARE(info.displayName(), name);
    QCOMPARE(info.name().isEmpty(), name.isEmpty());
}

void PropertyInfoTest::copies()
{
    // Created on the heap so that it can be deleted before the copies are read: a copy that merely
    // shared its data would then be reading freed memory.
    PropertyInfo *source = new PropertyInfo(Property::PhotoFNumber);
    const PropertyInfo copy(*source);
    // Starts as a different property, so an assignment that did nothing would be noticed.
    PropertyInfo assigned(Property::Empty);
    assigned = *source;
    delete source;
    for (const PropertyInfo *info : std::initializer_list<const PropertyInfo *>{&copy, &assigned}) {
        QCOMPARE(info->property(), Property::PhotoFNumber);
        QCOMPARE(info->name(), QStringLiteral("photoFNumber"));
        QCOMPARE(info->displayName(), QStringLiteral("Photo F Number"));
        QCOMPARE(info->valueType(), QVariant::Int);
        QVERIFY(!info->shouldBeIndexed());
    }

    // The same steps for TypeInfo, whose destructor deletes its private object: if copies shared
    // the pointer, it would be deleted more than once.
    TypeInfo *type = new TypeInfo(Type::Text);
    const TypeInfo typeCopy(*type);
    TypeInfo typeAssigned(Type::Audio);
    typeAssigned = *type;
    delete type;
    QCOMPARE(typeCopy.name(), QStringLiteral("Text"));
    QCOMPARE(typeAssigned.displayName(), QStringLiteral("Text"));
}

void PropertyInfoTest::fromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");

    QTest::newRow("bitRate") << QStringLiteral("bitRate") << 1;
    // Case is ignored, but blanks are not: the two rows with a blank, inside or at the end, expect
    // 0.
    QTest::newRow("bitrate") << QStringLiteral("bitrate") << 1;
    QTest::newRow("BITRATE") << QStringLiteral("BITRATE") << 1;
    QTest::newRow("blank inside") << QStringLiteral("bit Rate") << 0;
    QTest::newRow("trailing blank") << QStringLiteral("bitRate ") << 0;
    QTest::newRow("empty text") << QString() << 0;
    QTest::newRow("empty property") << QStringLiteral("empty") << 0;
    // Four spellings of a name with a run of capitals. All reach 48 only if the names in the table
    // are folded in the same way as the text looked up.
    QTest::newRow("ISO, as written") << QStringLiteral("photoISOSpeedRatings") << 48;
    QTest::newRow("ISO, lower case") << QStringLiteral("photoisospeedratings") << 48;
    QTest::newRow("ISO, capitals") << QStringLiteral("PHOTOISOSPEEDRATINGS") << 48;
    QTest::newRow("ISO, mixed") << QStringLiteral("PhotoIsoSpeedRatings") << 48;
    QTest::newRow("last") << QStringLiteral("PhotoSharpness") << 50;
    QTest::newRow("label, not name") << QStringLiteral("Photo Sharpness") << 0;
}

void PropertyInfoTest::fromName()
{
    QFETCH(QString, name);
    QFETCH(int, value);
    const PropertyInfo info = PropertyInfo::fromName(name);
    QCOMPARE(int(info.property()), value);
    if (value == 48)
        QCOMPARE(info.displayName(), QStringLiteral("Photo ISO Speed Rating"));
    // A miss gives the complete property 0, named "empty", unlike a number outside the table,
    // whose name is an empty string.
    if (value == 0)
        QCOMPARE(info.name(), QStringLiteral("empty"));
}

void PropertyInfoTest::fromNameThreads()
{
    // The name table is built on first use; this slot runs first, so that
    // use comes from eight threads at once.
    std::atomic<int> wrong{0};
    QList<QThread *> threads;
    for (int t = 0; t < 8; ++t) {
        // The threads only count mismatches, because QCOMPARE belongs in the test function itself;
        // the total is compared there once all have ended.
        threads.append(QThread::create([&wrong] {
            for (int i = 0; i < 200; ++i) {
                if (PropertyInfo::fromName(QStringLiteral("PHOTOSHARPNESS")).property() != Property::PhotoSharpness
                    || PropertyInfo::fromName(QStringLiteral("title")).property() != Property::Title)
                    ++wrong;
            }
        }));
    }
    // Started in a loop of their own, after all are created, so that the first calls fall close
    // together.
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        // A QThread must not be destroyed while it runs. Waiting also keeps wrong alive, as the
        // threads hold a reference to this local variable.
        thread->wait();
        delete thread;
    }
    QCOMPARE(wrong.load(), 0);
}

void PropertyInfoTest::labelsFollowLanguage()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The catalogue has to be in place before the language is switched, so that the labels built
    // afterwards can find it.
    QVERIFY(VexaTest::writeFile(dir + QStringLiteral("/locale/de/LC_MESSAGES/tagora.po"),
                                VexaTest::readFile(VEXA_DATA("tagora.po"))));
    const PropertyInfo before(Property::BitRate);
    VCatalog::setLanguages({QStringLiteral("de")});
    const PropertyInfo after(Property::BitRate);
    // The label is settled when the object is made: the one from before the switch stays English,
    // the one made after it is German.
    QCOMPARE(before.displayName(), QStringLiteral("Bitrate"));
    QCOMPARE(after.displayName(), QStringLiteral("Bitrate (de)"));
    // In a full run earlier slots have already built the name table in English, so a label stored
    // then would show up here as a failure.
    QCOMPARE(PropertyInfo::fromName(QStringLiteral("photoisospeedratings")).displayName(),
             QStringLiteral("ISO-Empfindlichkeit"));
    QCOMPARE(PropertyInfo(Property::Album).displayName(), QStringLiteral("Album (de)"));
    QCOMPARE(PropertyInfo(Property::Title).displayName(), QStringLiteral("Title"));
    QCOMPARE(TypeInfo(Type::Text).displayName(), QStringLiteral("Textdatei"));
    // The machine name is not translated, only the label.
    QCOMPARE(TypeInfo(Type::Text).name(), QStringLiteral("Text"));
    QCOMPARE(after.name(), QStringLiteral("bitRate"));
    // Going back to no language must bring the English label back for new objects.
    VCatalog::setLanguages(QStringList());
    QCOMPARE(PropertyInfo(Property::BitRate).displayName(), QStringLiteral("Bitrate"));
}

QTEST_GUILESS_MAIN(PropertyInfoTest)
#include "propertyinfotest.moc"
