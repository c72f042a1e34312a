// Starting applications from their desktop entries: the Exec line made into
// argument vectors without a shell, the desktop's opener judged by how it
// ends, the desktop's applications in the MIME type trader, and the
// full-screen switch of a window.

#include "argumentrecorder.h"
#include "fakeopener.h"

#include <vmimetypetrader.h>
#include <vrun.h>
#include <vscripteddialogresponder.h>
#include <vservice.h>
#include <vtogglefullscreenaction.h>
#include <vtoolinvocation.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

// Checks how desktop entries become running programs, from parsing the Exec line to starting,
// watching and listing applications. The parsing rows compare argument vectors without starting
// anything, while the run tests use a recorder program or a replaced starter to see what would be
// launched. Opener tests depend on the event loop, since the outcome is told through a callback
// after the call has returned. The metatype declaration lets a list of argument vectors serve as a
// test data column.
Q_DECLARE_METATYPE(QList<QStringList>)

class VRunTest : public QObject
{
    Q_OBJECT

private:
    // One folder serves all tests of the object, and files stay in it from one test to the next,
    // so names must not clash. For example, shown.diff written by watchedOpener() is still there
    // when watchedOpenerRefusesAndForgets() passes its path on.
    QTemporaryDir m_dir;

    // A desktop entry below <data>/applications.
    QString writeEntry(const QString &data, const QString &file, const QByteArray &body)
    {
        // The data argument names a folder that plays the part of one XDG data directory;
        // applications/ below it is created on demand.
        const QString path = m_dir.filePath(data + QStringLiteral("/applications/") + file);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            return QString();
        }
        // The group header and type are written here, so the body holds just the remaining keys,
        // each ending in a newline.
        out.write("[Desktop Entry]\nType=Application\n" + body);
        return path;
    }

private Q_SLOTS:
    void execLine_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("paths");
        // One inner list is one process to start, program first. An empty outer list means the
        // line is refused, and execLine() then expects an error text.
        QTest::addColumn<QList<QStringList>>("expected");

        // Both names hold a space and shell syntax, so any word splitting or substitution would
        // change the resulting vector.
        const QString odd1 = QStringLiteral("/tmp/a;rm x");
        const QString odd2 = QStringLiteral("/tmp/$(touch y).txt");
        QTest::newRow("list of files") << QStringLiteral("prog --new %F") << QStringList{odd1, odd2}
                                       << QList<QStringList>{{"prog", "--new", odd1, odd2}};
        // %f takes a single file, so two paths give two runs of prog, whereas %F above puts both
        // into one.
        QTest::newRow("one file per run") << QStringLiteral("prog %f") << QStringList{odd1, odd2}
                                          << QList<QStringList>{{"prog", odd1}, {"prog", odd2}};
        QTest::newRow("urls of local files are paths")
            << QStringLiteral("prog %U") << QStringList{odd1} << QList<QStringList>{{"prog", odd1}};
        QTest::newRow("no code: files appended")
            << QStringLiteral("prog -x") << QStringList{odd1} << QList<QStringList>{{"prog", "-x", odd1}};
        // Without a file the code vanishes entirely: the vector is prog alone, with no empty
        // argument after it.
        QTest::newRow("no file for %f") << QStringLiteral("prog %f") << QStringList() << QList<QStringList>{{"prog"}};
        // Without the C++ escaping, the second word reads "say \"hi\" \$HOME". The backslashes go
        // and the quote and dollar signs stay, so $HOME is passed on as text and not looked up.
        QTest::newRow("quotes and escapes")
            << QStringLiteral("\"/opt/my prog\" \"say \\\"hi\\\" \\$HOME\" 'a b' %F") << QStringList{odd1}
            << QList<QStringList>{{"/opt/my prog", "say \"hi\" $HOME", "a b", odd1}};
        QTest::newRow("quoted shell syntax is text")
            << QStringLiteral("prog \"a;b|c\" %f") << QStringList{odd1} << QList<QStringList>{{"prog", "a;b|c", odd1}};
        // %c becomes the service name Recorder, %% a single percent sign, and the old code %d
        // disappears without leaving an argument.
        QTest::newRow("name, entry, percent and old codes")
            << QStringLiteral("prog --caption %c 100%% %d %f") << QStringList{odd1}
            << QList<QStringList>{{"prog", "--caption", "Recorder", "100%", odd1}};
        QTest::newRow("open quote") << QStringLiteral("prog \"%f") << QStringList{odd1} << QList<QStringList>();
        // The same character that is plain text inside quotes in the row above makes the line
        // invalid when it stands outside them.
        QTest::newRow("unquoted pipe") << QStringLiteral("prog %f | tee x") << QStringList{odd1}
                                       << QList<QStringList>();
        QTest::newRow("unquoted substitution")
            << QStringLiteral("prog $(id) %f") << QStringList{odd1} << QList<QStringList>();
        QTest::newRow("unknown code") << QStringLiteral("prog %z") << QStringList{odd1} << QList<QStringList>();
        // %F can expand to several arguments, which cannot be joined to the prefix --files=, so it
        // has to be a word of its own.
        QTest::newRow("list code inside a word")
            << QStringLiteral("prog --files=%F") << QStringList{odd1} << QList<QStringList>();
        // Blanks name no program; the file is not taken as one in its place.
        QTest::newRow("empty") << QStringLiteral("  ") << QStringList{odd1} << QList<QStringList>();
    }

    void execLine()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, paths);
        QFETCH(QList<QStringList>, expected);
        const VService::Ptr service = VService::application(QStringLiteral("Recorder"), exec);
        QList<VUrl> urls;
        for (const QString &path : paths) {
            urls << VUrl::fromPath(path);
        }
        QString error;
        const QList<QStringList> result = VRun::processDesktopExec(*service, urls, &error);
        QCOMPARE(result, expected);
        // Error text and result exclude each other: a refused line must explain itself and an
        // accepted one must leave the string empty.
        QCOMPARE(error.isEmpty(), !expected.isEmpty());
    }

    // The program gets each path as one argument, and nothing else runs.
    void runStartsWithoutShell()
    {
        const QString record = m_dir.filePath(QStringLiteral("record"));
        QVERIFY(ArgumentRecorder::write(record));

        const QString odd = m_dir.filePath(QStringLiteral("$(touch y).txt"));
        const QString out = m_dir.filePath(QStringLiteral("args"));
        // arg() fills in %1 and %2 and leaves %F alone, as its markers are digits. The quotes keep
        // the temporary paths whole, and the recorder gets the output path first, then the files.
        const VService::Ptr service = VService::application(QStringLiteral("Recorder"),
                                                            QStringLiteral("\"%1\" \"%2\" %F").arg(record, out));
        QVERIFY(VRun::run(*service, {VUrl::fromPath(odd), VUrl::fromPath(m_dir.filePath(QStringLiteral("a;rm x")))},
                          nullptr));
        // run() does not wait for the program to end, so the output file has to be polled for.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 30000);
        QCOMPARE(ArgumentRecorder::recorded(out), (QStringList{odd, m_dir.filePath(QStringLiteral("a;rm x"))}));
        // A shell would have run touch y in its working directory, so the file is looked for both
        // in the test folder and in the current one.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("y"))));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("y"))));
    }

    void runFailureShowsTheErrorBox_data()
    {
        QTest::addColumn<QString>("exec");
        // The first row fails while the Exec line is parsed; the second parses well but names a
        // program that cannot be found.
        QTest::newRow("does not parse") << QStringLiteral("prog \"%f");
        QTest::newRow("no such program") << QStringLiteral("vexa-no-such-program-here %f");
    }

    void runFailureShowsTheErrorBox()
    {
        QFETCH(QString, exec);
        VScriptedDialogResponder responder;
        responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
        QStringList started;
        // This starter reports success without launching anything. If run() got as far as
        // starting, it would return true and the program would be listed, so the empty list at the
        // end shows that both rows fail earlier.
        VToolInvocation::setDetachedStarter([&started](const QString &program, const QStringList &) {
            started << program;
            return true;
        });
        const VService::Ptr service = VService::application(QStringLiteral("Recorder"), exec);
        QVERIFY(!VRun::run(*service, {VUrl::fromPath(QStringLiteral("/tmp/x"))}, nullptr));
        VToolInvocation::setDetachedStarter(VToolInvocation::DetachedStarter());
        QCOMPARE(responder.pendingAnswers(), 0);
        QVERIFY2(responder.requests().first().text.startsWith(QLatin1String("Could not start Recorder")),
                 qPrintable(responder.requests().first().text));
        QCOMPARE(started, QStringList());
    }

    void watchedOpener_data() { FakeOpener::addRows(); }

    // The opener's exit status decides, and nobody waits for it.
    void watchedOpener()
    {
        QFETCH(int, behaviour);
        QFETCH(bool, fails);
        // Told nothing while it runs; ended by force, it failed.
        const int outcome = behaviour == FakeOpener::NeverExits ? -1 : fails ? 0 : 1;
        const QString diff = m_dir.filePath(QStringLiteral("shown.diff"));
        QFile file(diff);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The fake has to be in place before runUrlWatched() looks for an opener.
        FakeOpener opener{FakeOpener::Behaviour(behaviour)};
        QList<bool> told;
        QElapsedTimer clock;
        clock.start();
        VRun::runUrlWatched(VUrl::fromPath(diff), QStringLiteral("text/x-patch"), nullptr,
                            [&told](bool opened) { told << opened; });
        QVERIFY2(clock.elapsed() < 5000, "the call waited for the opener");
        // With no opener installed there is no start to wait for, but the callback is still
        // expected below.
        if (behaviour != FakeOpener::NoneInstalled) {
            QTRY_VERIFY_WITH_TIMEOUT(opener.started(), 20000);
            QCOMPARE(opener.opened(), diff);
        }
        // An outcome of 1 expects true to be told, 0 expects false, and -1 stands for an opener
        // still running, which is handled after this block.
        if (outcome >= 0) {
            QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 20000);
            QCOMPARE(told.first(), outcome == 1);
            return;
        }
        // The event loop turns while it runs.
        bool turned = false;
        // A zero timer fires only when events are processed, so it proves the loop is free while
        // the opener is alive.
        QTimer::singleShot(0, [&turned]() { turned = true; });
        QTRY_VERIFY(turned);
        QVERIFY(told.isEmpty());
        opener.stop();
        // Comparing the whole list checks two things at once: the forced end counts as a failure,
        // and it is told exactly once.
        QTRY_COMPARE_WITH_TIMEOUT(told, QList<bool>{false}, 20000);
    }

    // A refused file or a context gone by the end: nothing is opened or told.
    void watchedOpenerRefusesAndForgets()
    {
        FakeOpener opener(FakeOpener::NeverExits);
        QList<bool> told;
        const QString program = m_dir.filePath(QStringLiteral("program.sh"));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The execute bit together with the shell script type makes this a file that would be run
        // and not viewed, which the two false arguments below do not permit.
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        VRun::runUrlWatched(
            VUrl::fromPath(program), QStringLiteral("application/x-shellscript"), nullptr,
            [&told](bool opened) { told << opened; }, false, false);
        // Compared without waiting: a refusal is told before runUrlWatched() returns.
        QCOMPARE(told, QList<bool>{false});
        QVERIFY(!opener.started());

        // Emptied so that the final check sees just what the second call tells.
        told.clear();
        auto *context = new QObject;
        VRun::runUrlWatched(VUrl::fromPath(m_dir.filePath(QStringLiteral("shown.diff"))), QString(), context,
                            [&told](bool opened) { told << opened; });
        // The context must go while the opener is running, so its start is awaited before the
        // delete.
        QTRY_VERIFY_WITH_TIMEOUT(opener.started(), 20000);
        delete context;
        opener.stop();
        // Nothing is expected to arrive, so there is no condition to poll. The wait gives the
        // ended opener time to be noticed and a wrong callback time to show up.
        QTest::qWait(200);
        QVERIFY(told.isEmpty());
    }

    // The desktop's applications for a type: the user's folder first, an
    // entry of the same name there hiding the system's, hidden ones left out.
    void traderListsDesktopApplications()
    {
        // The two editor entries share a file name but not a Name, so it is the file name that
        // decides which one hides the other.
        writeEntry(QStringLiteral("home"), QStringLiteral("editor.desktop"),
                   "Name=User Editor\nExec=ed %f\nMimeType=text/plain;\n");
        writeEntry(QStringLiteral("sys"), QStringLiteral("editor.desktop"),
                   "Name=System Editor\nExec=ed %f\nMimeType=text/plain;\n");
        writeEntry(QStringLiteral("sys"), QStringLiteral("viewer.desktop"),
                   "Name=Viewer\nExec=view %U\nMimeType=text/plain;image/png;\n");
        // This entry does claim text/plain, so Hidden=true is the one reason for leaving it out;
        // the pictures entry below is left out by its type.
        writeEntry(QStringLiteral("sys"), QStringLiteral("gone.desktop"),
                   "Name=Gone\nExec=gone\nHidden=true\nMimeType=text/plain;\n");
        writeEntry(QStringLiteral("sys"), QStringLiteral("pictures.desktop"),
                   "Name=Pictures\nExec=pics\nMimeType=image/png;\n");
        const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
        const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
        // The system's own folder stays in the search path, so applications installed on the
        // machine may also turn up in the result.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("sys"))) + ":/usr/share");

        QStringList names;
        for (const VService::Ptr &service : VMimeTypeTrader::self()->query(QStringLiteral("text/plain"))) {
            names << service->name();
        }
        // Put back before the comparisons, because a failing one returns at once and later tests
        // would inherit the changed folders.
        qputenv("XDG_DATA_HOME", oldHome);
        qputenv("XDG_DATA_DIRS", oldDirs);
        // Just the first two names are fixed, as entries from /usr/share may follow them. The
        // unwanted ones are therefore searched for in the whole list.
        QCOMPARE(names.mid(0, 2), (QStringList{QStringLiteral("User Editor"), QStringLiteral("Viewer")}));
        QVERIFY2(!names.contains(QStringLiteral("System Editor")), qPrintable(names.join(QLatin1String(", "))));
        QVERIFY2(!names.contains(QStringLiteral("Gone")), qPrintable(names.join(QLatin1String(", "))));
        QVERIFY2(!names.contains(QStringLiteral("Pictures")), qPrintable(names.join(QLatin1String(", "))));
    }

    void fullScreenFollowsTheWindow()
    {
        QWidget window;
        VToggleFullScreenAction action(&window, nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("fullscreen"));
        QVERIFY(!action.isChecked());
        // Maximized first, to show that full screen is added to the window's state and later
        // removed without losing what was there.
        window.setWindowState(Qt::WindowMaximized);
        VToggleFullScreenAction::setFullScreen(&window, true);
        QCOMPARE(window.windowState(), Qt::WindowMaximized | Qt::WindowFullScreen);
        // The action was never triggered; it picks up the change from the window, which is all
        // that setFullScreen() is given.
        QVERIFY(action.isChecked());
        VToggleFullScreenAction::setFullScreen(&window, false);
        QCOMPARE(window.windowState(), Qt::WindowStates(Qt::WindowMaximized));
        QVERIFY(!action.isChecked());
    }
};

QTEST_MAIN(VRunTest)

#include "vruntest.moc"
