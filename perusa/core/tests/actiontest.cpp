/*
 * Checks the viewer core's action classes by building each with known arguments and comparing its
 * kind, its tip text and its getters. Where many similar cases exist, a slot ending in _data fills
 * a table and Qt Test runs the slot of the same name once per row. The slots share no state, so
 * one can be run alone. The last slot is about lifetime: it deletes actions and looks at what
 * became of the sound and the movie they were given.
 */
#include "action.h"
#include "movie.h"
#include "sound.h"

#include <QFile>

#include <QtTest>

using namespace Perusa;

class ActionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gotoActions();
    void documentActionTips_data();
    void documentActionTips();
    void renditionTips_data();
    void renditionTips();
    void otherKinds();
    void browseTips_data();
    void browseTips();
    void soundActions();
    void ownership();
};

namespace
{

// Tells when it is deleted.
class WatchedSound : public Sound
{
public:
    // The flag is written from the destructor, so the bool has to outlive this object.
    WatchedSound(bool *deleted)
        : Sound(QStringLiteral("beep.wav"))
        , m_deleted(deleted)
    {
    }
    ~WatchedSound() override { *m_deleted = true; }

private:
    bool *m_deleted;
};

}

void ActionTest::gotoActions()
{
    // An empty file name makes the action internal. With a name but no viewport the action has no
    // page to tell, so the tip stays empty.
    const GotoAction named(QString(), QStringLiteral("chapter"));
    QCOMPARE(named.actionType(), Action::KindGoto);
    QVERIFY(!named.isExternal());
    QVERIFY(!named.destViewport().isValid());
    QCOMPARE(named.destinationName(), QStringLiteral("chapter"));
    QCOMPARE(named.actionTip(), QString());
    QVERIFY(!named.nativeId().isValid());

    // Viewports count pages from 0 and tips from 1, so DocumentViewport(0) gives "Go to page 1".
    const GotoAction first(QString(), DocumentViewport(0));
    QCOMPARE(first.actionTip(), QStringLiteral("Go to page 1"));
    QCOMPARE(first.destinationName(), QString());

    // Once a file is named the tip speaks of the file; page number 3 is kept in the viewport but
    // does not appear in the tip.
    const GotoAction external(QStringLiteral("other.pdf"), DocumentViewport(3));
    QVERIFY(external.isExternal());
    QCOMPARE(external.fileName(), QStringLiteral("other.pdf"));
    QCOMPARE(external.destViewport().pageNumber, 3);
    QCOMPARE(external.actionTip(), QStringLiteral("Open external file"));
}

void ActionTest::documentActionTips_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tip");

    // The order matters: entry i is the tip of type i + 1, so "First Page" belongs to 1 and "Go To
    // Page..." to 11.
    const QStringList tips{"First Page",   "Previous Page", "Next Page",          "Last Page",        "Back",
                           "Forward",      "Quit",          "Start Presentation", "End Presentation", "Find...",
                           "Go To Page..."};
    for (int i = 0; i < tips.size(); ++i)
        QTest::newRow(qPrintable(tips.at(i))) << i + 1 << tips.at(i);
    // 0 and 12 lie just outside the range 1 to 11 of the list and expect a null string.
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("12, close") << 12 << QString();
}

void ActionTest::documentActionTips()
{
    QFETCH(int, type);
    QFETCH(QString, tip);

    // Braces are needed here: with round brackets this line would declare a function. The cast
    // lets a row pass a plain number such as 0.
    const DocumentAction action{DocumentAction::DocumentActionType(type)};
    QCOMPARE(action.actionType(), Action::KindDocument);
    QCOMPARE(int(action.documentActionType()), type);
    QCOMPARE(action.actionTip(), tip);
    // QCOMPARE takes a null and an empty string as equal, so nullness needs a check of its own.
    QCOMPARE(action.actionTip().isNull(), tip.isNull());
}

void ActionTest::renditionTips_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("tip");

    // Operation 0 falls back to the tip of the script; 1 to 4 have tips of their own.
    QTest::newRow("none, a script") << 0 << "JavaScript Script";
    QTest::newRow("play") << 1 << "Play movie";
    QTest::newRow("stop") << 2 << "Stop movie";
    QTest::newRow("pause, whatever the script") << 3 << "Pause movie";
    QTest::newRow("resume") << 4 << "Resume movie";
}

void ActionTest::renditionTips()
{
    QFETCH(int, operation);
    QFETCH(QString, tip);

    // The script is the same in each row, so the rows 1 to 4 also show that the operation wins
    // over the script. No movie is needed to get a tip.
    RenditionAction action{RenditionAction::OperationType(operation), nullptr, ScriptJavaScript,
                           QStringLiteral("app.beep(0);")};
    QCOMPARE(action.actionType(), Action::KindRendition);
    QCOMPARE(action.actionTip(), tip);
    QCOMPARE(int(action.operation()), operation);
    QVERIFY(!action.movie());
    QVERIFY(!action.annotation());
    QCOMPARE(action.script(), QStringLiteral("app.beep(0);"));
}

void ActionTest::otherKinds()
{
    const ExecuteAction execute(QStringLiteral("tool"), QStringLiteral("--help"));
    QCOMPARE(execute.actionType(), Action::KindExecute);
    QCOMPARE(execute.actionTip(), QStringLiteral("Execute 'tool'..."));
    QCOMPARE(execute.parameters(), QStringLiteral("--help"));

    const BrowseAction browse(QStringLiteral("http://example.org/"));
    QCOMPARE(browse.actionType(), Action::KindBrowse);
    QCOMPARE(browse.actionTip(), QStringLiteral("http://example.org/"));

    const ScriptAction script(ScriptJavaScript, QStringLiteral("1+1"));
    QCOMPARE(script.actionType(), Action::KindScript);
    QCOMPARE(script.actionTip(), QStringLiteral("JavaScript Script"));
    QCOMPARE(script.script(), QStringLiteral("1+1"));

    // The tip does not follow the operation: a pause action still says "Play movie...".
    MovieAction movie(MovieAction::MoviePause);
    QCOMPARE(movie.actionType(), Action::KindMovie);
    QCOMPARE(movie.actionTip(), QStringLiteral("Play movie..."));
    QCOMPARE(movie.operation(), MovieAction::MoviePause);
    QVERIFY(!movie.annotation());

    movie.setNativeId(42);
    QCOMPARE(movie.nativeId().toInt(), 42);
}

void ActionTest::browseTips_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("tip");

    // With three numbers at the end the tip drops them and decodes the path, so "a%20b.ly:12:3:7"
    // becomes "a b.ly". With two numbers they stay part of the path. The scheme is matched in
    // lower case.
    QTest::newRow("web link") << "http://example.org/" << "http://example.org/";
    QTest::newRow("source link") << "textedit:///home/u/a%20b.ly:12:3:7" << "Source: /home/u/a b.ly";
    QTest::newRow("source link, two numbers") << "textedit:///a.ly:12:7" << "Source: /a.ly:12:7";
    QTest::newRow("scheme in capitals is no source link") << "TEXTEDIT:///a.ly:1:2:3" << "TEXTEDIT:///a.ly:1:2:3";
}

void ActionTest::browseTips()
{
    QFETCH(QString, url);
    QFETCH(QString, tip);

    const BrowseAction browse(url);
    QCOMPARE(browse.url(), url);
    QCOMPARE(browse.actionTip(), tip);
}

void ActionTest::soundActions()
{
    // Not deleted here, because the action takes the sound over, as ownership() shows.
    auto *sound = new Sound(QStringLiteral("beep.wav"));
    const SoundAction action(0.25, true, false, true, sound);
    QCOMPARE(action.actionType(), Action::KindSound);
    QCOMPARE(action.actionTip(), QStringLiteral("Play sound..."));
    QCOMPARE(action.volume(), 0.25);
    QVERIFY(action.synchronous());
    QVERIFY(!action.repeat());
    QVERIFY(action.mix());
    QCOMPARE(action.sound(), sound);
    QVERIFY(!action.nativeId().isValid());

    // Turns the three flags the other way, so each is seen both on and off.
    const SoundAction other(1.0, false, true, false, nullptr);
    QVERIFY(!other.synchronous());
    QVERIFY(other.repeat());
    QVERIFY(!other.mix());
    QVERIFY(!other.sound());
}

void ActionTest::ownership()
{
    bool deleted = false;
    delete new SoundAction(0.5, false, false, false, new WatchedSound(&deleted));
    QVERIFY2(deleted, "a sound action deletes its sound");

    // The movie belongs to its annotation: its file stays.
    Movie movie(QStringLiteral("clip.ogv"), QByteArray("frames"));
    // The movie lives on the stack, so the action must not delete it. Its file serves as the sign
    // that it is still alive.
    delete new RenditionAction(RenditionAction::RenditionPlay, &movie, ScriptJavaScript, QString());
    QVERIFY(QFile::exists(movie.url()));
}

// Runs under a QCoreApplication, so no display is needed. The include below is required because a
// class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(ActionTest)

#include "actiontest.moc"
