/*
 * Checks the annotations that carry a file, a sound, a movie or an action: their defaults, what
 * they write to XML and read back, and who deletes the objects given to them. Ownership is
 * observed through subclasses whose destructors set a bool in the test, or for movies through the
 * file at the movie's url. A setter is expected to take over its pointer, delete the object it
 * replaces and leave one it already holds alone. The flags live outside an inner block and the
 * annotations inside it, so that checks after the block see what the annotations' destructors did.
 */
#include "action.h"
#include "annotations.h"
#include "annotationutils.h"
#include "annotationxmlhelpers.h"
#include "embeddedfile.h"
#include "movie.h"
#include "sound.h"

#include <QFile>
#include <QtTest>

using namespace Perusa;

// The file attachment, sound, movie, screen and widget annotations.
class MediaAnnotationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fresh();
    void stored_data();
    void stored();
    void readFromNode();
    void additionalActions();
    void screenAction();
    void attachedObjects();
};

namespace
{

// Sets the caller's flag when it is destroyed. The flag must outlive the object, because the
// destructor writes through the pointer.
class WatchedSound : public Sound
{
public:
    explicit WatchedSound(bool *deleted)
        : Sound(QStringLiteral("beep.wav"))
        , m_deleted(deleted)
    {
    }
    ~WatchedSound() override { *m_deleted = true; }

private:
    bool *m_deleted;
};

// Like WatchedSound; the fixed answers describe an empty file without dates, as only its
// destruction matters here.
class WatchedFile : public EmbeddedFile
{
public:
    explicit WatchedFile(bool *deleted)
        : m_deleted(deleted)
    {
    }
    ~WatchedFile() override { *m_deleted = true; }
    QString name() const override { return QStringLiteral("a.txt"); }
    QString description() const override { return QString(); }
    QByteArray data() const override { return QByteArray(); }
    int size() const override { return 0; }
    QDateTime modificationDate() const override { return QDateTime(); }
    QDateTime creationDate() const override { return QDateTime(); }

private:
    bool *m_deleted;
};

class WatchedAction : public DocumentAction
{
public:
    explicit WatchedAction(bool *deleted)
        : DocumentAction(DocNextPage)
        , m_deleted(deleted)
    {
    }
    ~WatchedAction() override { *m_deleted = true; }

private:
    bool *m_deleted;
};

// Builds a default annotation for one of the five codes in stored_data(); the caller owns it.
// Another code gives null, which stored() would dereference, so a new row there needs a case here.
Annotation *newAnnotation(int code)
{
    switch (code) {
    case Annotation::AFileAttachment:
        return new FileAttachmentAnnotation;
    case Annotation::ASound:
        return new SoundAnnotation;
    case Annotation::AMovie:
        return new MovieAnnotation;
    case Annotation::AScreen:
        return new ScreenAnnotation;
    case Annotation::AWidget:
        return new WidgetAnnotation;
    }
    return nullptr;
}

}

void MediaAnnotationTest::fresh()
{
    const FileAttachmentAnnotation attachment;
    QCOMPARE(attachment.subType(), Annotation::AFileAttachment);
    QCOMPARE(attachment.fileIconName(), QStringLiteral("PushPin"));
    QVERIFY(!attachment.embeddedFile());

    const SoundAnnotation sound;
    QCOMPARE(sound.subType(), Annotation::ASound);
    QCOMPARE(sound.soundIconName(), QStringLiteral("Speaker"));
    QVERIFY(!sound.sound());

    const MovieAnnotation movie;
    QCOMPARE(movie.subType(), Annotation::AMovie);
    QVERIFY(!movie.movie());

    const ScreenAnnotation screen;
    QCOMPARE(screen.subType(), Annotation::AScreen);
    QVERIFY(!screen.action());
    QVERIFY(!screen.additionalAction(Annotation::PageOpening));

    const WidgetAnnotation widget;
    QCOMPARE(widget.subType(), Annotation::AWidget);
    QVERIFY(!widget.additionalAction(Annotation::PageClosing));
}

// Plain numbers instead of enumerators pin the values that reach the XML type attribute: a
// renumbered enum fails here.
void MediaAnnotationTest::stored_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("tag");

    QTest::newRow("file attachment") << 9 << "fileattachment";
    QTest::newRow("sound") << 10 << "sound";
    QTest::newRow("movie") << 11 << "movie";
    QTest::newRow("screen") << 12 << "screen";
    QTest::newRow("widget") << 13 << "widget";
}

// Stores a default annotation that has only a name. The element for the kind carries no
// attributes, so a default icon name is not written. For the sound row the text is
// annotation(type=10)[base(uniqueName=m)[boundary(b=0,l=0,r=0,t=0)],sound].
void MediaAnnotationTest::stored()
{
    QFETCH(int, code);
    QFETCH(QString, tag);

    const std::unique_ptr<Annotation> annotation(newAnnotation(code));
    annotation->setUniqueName(QStringLiteral("m"));
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("annotation"));
    document.appendChild(element);
    AnnotationUtils::storeAnnotation(annotation.get(), element, document);

    QCOMPARE(
        AnnotationXml::describe(element),
        QStringLiteral("annotation(type=%1)[base(uniqueName=m)[boundary(b=0,l=0,r=0,t=0)],%2]").arg(code).arg(tag));
    QVERIFY2(!AnnotationUtils::createAnnotation(element), "never rebuilt from the XML");
}

// Reads one element with two constructors. The base author is taken over, but the sound child is
// ignored: its icon Mic does not replace the default Speaker and its url creates no Sound. The
// attachment reads its base from an element of type 10 just the same.
void MediaAnnotationTest::readFromNode()
{
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<annotation type=\"10\"><base author=\"me\"/>"
                                               "<sound icon=\"Mic\" url=\"beep.wav\"/></annotation>")));
    const SoundAnnotation sound(document.documentElement());
    QCOMPARE(sound.author(), QStringLiteral("me"));
    QCOMPARE(sound.soundIconName(), QStringLiteral("Speaker"));
    QVERIFY(!sound.sound());

    const FileAttachmentAnnotation attachment(document.documentElement());
    QCOMPARE(attachment.fileIconName(), QStringLiteral("PushPin"));
    QCOMPARE(attachment.author(), QStringLiteral("me"));
}

// An annotation owns one action for each trigger. Setting first twice leaves firstDeleted false,
// setting second turns it true, and secondDeleted is true once screen is gone at the end of the
// block.
void MediaAnnotationTest::additionalActions()
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    bool widgetDeleted = false;
    {
        ScreenAnnotation screen;
        auto *first = new WatchedAction(&firstDeleted);
        auto *second = new WatchedAction(&secondDeleted);
        screen.setAdditionalAction(Annotation::PageOpening, first);
        screen.setAdditionalAction(Annotation::PageOpening, first);
        QVERIFY2(!firstDeleted, "the action held is kept when given again");
        QCOMPARE(screen.additionalAction(Annotation::PageOpening), first);
        screen.setAdditionalAction(Annotation::PageOpening, second);
        // From here on first dangles, so only second may be compared with what the annotation
        // holds.
        QVERIFY(firstDeleted);
        QCOMPARE(screen.additionalAction(Annotation::PageOpening), second);
        QVERIFY(!screen.additionalAction(Annotation::PageClosing));

        WidgetAnnotation widget;
        auto *closing = new WatchedAction(&widgetDeleted);
        widget.setAdditionalAction(Annotation::PageClosing, closing);
        QCOMPARE(widget.additionalAction(Annotation::PageClosing), closing);
        QVERIFY(!widget.additionalAction(Annotation::PageOpening));
        widget.setAdditionalAction(Annotation::PageClosing, closing);
        QVERIFY(!widgetDeleted);
    }
    QVERIFY2(secondDeleted && widgetDeleted, "actions go with their annotation");
}

// The same rules as for additional actions, plus null: setAction(nullptr) deletes the action held
// and leaves none. Deletion is immediate, so the flags can be read inside the block.
void MediaAnnotationTest::screenAction()
{
    bool oldDeleted = false;
    bool newDeleted = false;
    {
        ScreenAnnotation screen;
        auto *old = new WatchedAction(&oldDeleted);
        screen.setAction(old);
        screen.setAction(old);
        QVERIFY(!oldDeleted);
        QCOMPARE(screen.action(), old);
        auto *replacement = new WatchedAction(&newDeleted);
        screen.setAction(replacement);
        QVERIFY(oldDeleted);
        QCOMPARE(screen.action(), replacement);
        screen.setAction(nullptr);
        QVERIFY(newDeleted);
        QVERIFY(!screen.action());
    }
}

void MediaAnnotationTest::attachedObjects()
{
    bool fileDeleted = false;
    bool otherFileDeleted = false;
    bool soundDeleted = false;
    bool otherSoundDeleted = false;
    QString oldMovieFile;
    QString movieFile;
    {
        FileAttachmentAnnotation attachment;
        auto *file = new WatchedFile(&fileDeleted);
        attachment.setEmbeddedFile(file);
        // A setter that deleted the old object without comparing first would free the very file it
        // is about to keep.
        attachment.setEmbeddedFile(file);
        QVERIFY(!fileDeleted);
        attachment.setEmbeddedFile(new WatchedFile(&otherFileDeleted));
        QVERIFY2(fileDeleted, "a replaced file is deleted");
        attachment.setFileIconName(QStringLiteral("Paperclip"));
        QCOMPARE(attachment.fileIconName(), QStringLiteral("Paperclip"));

        SoundAnnotation soundAnnotation;
        auto *sound = new WatchedSound(&soundDeleted);
        soundAnnotation.setSound(sound);
        QCOMPARE(soundAnnotation.sound(), sound);
        // No variable holds the replacement; its flag alone shows, after the block, that it went
        // with the annotation.
        soundAnnotation.setSound(new WatchedSound(&otherSoundDeleted));
        QVERIFY2(soundDeleted, "a replaced sound is deleted");

        MovieAnnotation movieAnnotation;
        // A Movie made from data has that data in a file, and url() names it. The file's existence
        // shows whether the movie is alive, so no watching subclass is needed.
        auto *old = new Movie(QStringLiteral("a.ogv"), QByteArray("frames"));
        // The path is copied while the movie exists; once it is replaced, old must not be used.
        oldMovieFile = old->url();
        movieAnnotation.setMovie(old);
        movieAnnotation.setMovie(old);
        QVERIFY(QFile::exists(oldMovieFile));
        auto *movie = new Movie(QStringLiteral("b.ogv"), QByteArray("frames"));
        movieFile = movie->url();
        movieAnnotation.setMovie(movie);
        QVERIFY2(!QFile::exists(oldMovieFile), "a replaced movie is deleted");
        QCOMPARE(movieAnnotation.movie(), movie);
    }
    // The annotations are gone now, and with them the objects they held last, including the second
    // movie's file.
    QVERIFY(otherFileDeleted);
    QVERIFY(otherSoundDeleted);
    QVERIFY(!QFile::exists(movieFile));
}

QTEST_GUILESS_MAIN(MediaAnnotationTest)

#include "mediaannotationtest.moc"
