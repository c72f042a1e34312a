/*
 * Checks folder lookup against a small tree of files that initTestCase spreads over two system
 * data folders and the user's data folder. Later slots look up names in that tree and expect the
 * user's copy first, then share1, then share2. QtTest runs the slots in the order of their
 * declaration, and initTestCase has to come before the others because it sets the environment and
 * the paths they compare with. The last test needs a process of its own, since this one has
 * already loaded the library from the build tree.
 */
#include "vcomponentdata.h"
#include "vglobal.h"
#include "vstandarddirs.h"
#include "vexatest.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class VStandardDirsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void userFolders_data();
    void userFolders();
    void locateLocalCreatesFolders_data();
    void locateLocalCreatesFolders();
    void locatePrefersUserCopy();
    void findAllResources_data();
    void findAllResources();
    void deepAndLoopingFolders();
    void shippedDataFromSourceTree();
    void relativeToTmp_data();
    void relativeToTmp();
    void realPath();
    void badNames_data();
    void badNames();
    void findExe();
    void appDataUsesComponentName();
    void installedCopyFindsItsPrefix();

private:
    // The three paths are set in initTestCase and only read afterwards. They are kept without a
    // closing slash, so the tests add one wherever the library is expected to return a folder with
    // it.
    QString m_system1;
    QString m_system2;
    QString m_user;
    // Owns the temporary tree, which is removed together with the test object, so it has to be a
    // member and not a local of initTestCase.
    QTemporaryDir m_dir;
};

void VStandardDirsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_system1 = m_dir.filePath(QStringLiteral("share1"));
    m_system2 = m_dir.filePath(QStringLiteral("share2"));
    // The colon separates the entries and the earlier one takes precedence, which makes share1 win
    // over share2. This happens before the first lookup of these tests.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_system1 + QLatin1Char(':') + m_system2));
    m_user = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    // The user folder is read from the environment, not chosen here. With an empty value the files
    // below would go to /vexatest-dirs at the root of the file system.
    QVERIFY(!m_user.isEmpty());

    // Each file contains its own path, so copies of the same name differ in content. A failing
    // QVERIFY leaves the lambda only, and the remaining files are still written.
    auto put = [](const QString &path) { QVERIFY(VexaTest::writeFile(path, QFile::encodeName(path))); };
    // c.xml lies in all three folders to show precedence and duplicates, only1.xml and only2.xml
    // in one each, readme.txt fails a *.xml pattern, and sub/deep.xml is reached by a recursive
    // search only.
    put(m_system1 + QStringLiteral("/vexatest-dirs/syntax/c.xml"));
    put(m_system1 + QStringLiteral("/vexatest-dirs/syntax/only1.xml"));
    put(m_system1 + QStringLiteral("/vexatest-dirs/syntax/readme.txt"));
    put(m_system2 + QStringLiteral("/vexatest-dirs/syntax/c.xml"));
    put(m_system2 + QStringLiteral("/vexatest-dirs/syntax/only2.xml"));
    put(m_system2 + QStringLiteral("/vexatest-dirs/syntax/sub/deep.xml"));
    put(m_user + QStringLiteral("/vexatest-dirs/syntax/c.xml"));
    put(m_system2 + QStringLiteral("/vexatest-dirs/tools.xml"));
}

void VStandardDirsTest::userFolders_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("data") << QByteArray("data") << QFile::decodeName(qgetenv("XDG_DATA_HOME")) + QLatin1Char('/');
    QTest::newRow("config") << QByteArray("config") << QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QLatin1Char('/');
    QTest::newRow("cache") << QByteArray("cache") << QFile::decodeName(qgetenv("XDG_CACHE_HOME")) + QLatin1Char('/');
    QTest::newRow("tmp") << QByteArray("tmp") << QDir::tempPath() + QLatin1Char('/');
}

void VStandardDirsTest::userFolders()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, expected);
    QCOMPARE(VGlobal::dirs()->saveLocation(type.constData(), QString(), false), expected);
    // The folder that files are saved to must also be the first one searched, otherwise a user's
    // copy could not hide a system one. value(0) gives an empty string for an empty list, so that
    // case fails the comparison instead of stopping the program.
    QCOMPARE(VGlobal::dirs()->resourceDirs(type.constData()).value(0), expected);
}

void VStandardDirsTest::locateLocalCreatesFolders_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("base");
    QTest::newRow("data, two levels") << QByteArray("data") << QStringLiteral("zazod/sessions/x.session")
                                      << QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    QTest::newRow("data, file only") << QByteArray("data") << QStringLiteral("top.xml")
                                     << QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    QTest::newRow("config") << QByteArray("config") << QStringLiteral("perusapartrc")
                            << QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    // Without a component argument, appdata is the data folder plus the application's name.
    QTest::newRow("appdata") << QByteArray("appdata") << QStringLiteral("metainfos")
                             << QFile::decodeName(qgetenv("XDG_DATA_HOME")) + QLatin1Char('/')
                                    + QCoreApplication::applicationName();
}

void VStandardDirsTest::locateLocalCreatesFolders()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, relative);
    QFETCH(QString, base);
    const QString path = VStandardDirs::locateLocal(type.constData(), relative);
    QCOMPARE(path, base + QLatin1Char('/') + relative);
    // For zazod/sessions/x.session the folder zazod/sessions must exist after the call, while
    // x.session itself must not.
    QVERIFY2(QFileInfo(QFileInfo(path).absolutePath()).isDir(), qPrintable(path));
    QVERIFY2(!QFileInfo::exists(path), "only the folder is made");
}

void VStandardDirsTest::locatePrefersUserCopy()
{
    QCOMPARE(VStandardDirs::locate("data", QStringLiteral("vexatest-dirs/syntax/c.xml")),
             m_user + QStringLiteral("/vexatest-dirs/syntax/c.xml"));
    // only2.xml is missing from the user folder and from share1, so the search has to go on to the
    // last folder.
    QCOMPARE(VStandardDirs::locate("data", QStringLiteral("vexatest-dirs/syntax/only2.xml")),
             m_system2 + QStringLiteral("/vexatest-dirs/syntax/only2.xml"));
    // The result is the base folder with its slash, not the folder that directly holds the file:
    // share2/ and not share2/vexatest-dirs/.
    QCOMPARE(VGlobal::dirs()->findResourceDir("data", QStringLiteral("vexatest-dirs/tools.xml")),
             m_system2 + QLatin1Char('/'));
    QCOMPARE(VStandardDirs::locate("data", QStringLiteral("vexatest-dirs/syntax/missing.xml")), QString());
    // The syntax folder exists below the user folder, share1 and share2, which makes three.
    QCOMPARE(VGlobal::dirs()->findDirs("data", QStringLiteral("vexatest-dirs/syntax")).size(), 3);
}

void VStandardDirsTest::findAllResources_data()
{
    QTest::addColumn<QString>("filter");
    // The options travel as a plain int, a type QtTest can store without a metatype declaration,
    // and are cast back before the call.
    QTest::addColumn<int>("options");
    QTest::addColumn<QStringList>("expected"); // relative to the temporary folder or "user:"

    // c.xml is reported once, from the user folder. The copies in share1 and share2 have the same
    // relative name and are dropped.
    QTest::newRow("no duplicates, first folder wins")
        << QStringLiteral("vexatest-dirs/syntax/*.xml") << int(VStandardDirs::NoDuplicates)
        << QStringList{QStringLiteral("user:vexatest-dirs/syntax/c.xml"),
                       QStringLiteral("share1/vexatest-dirs/syntax/only1.xml"),
                       QStringLiteral("share2/vexatest-dirs/syntax/only2.xml")};
    // The order is part of the result: folder by folder in order of precedence, and by name inside
    // each folder.
    QTest::newRow("duplicates kept") << QStringLiteral("vexatest-dirs/syntax/*.xml")
                                     << int(VStandardDirs::NoSearchOptions)
                                     << QStringList{QStringLiteral("user:vexatest-dirs/syntax/c.xml"),
                                                    QStringLiteral("share1/vexatest-dirs/syntax/c.xml"),
                                                    QStringLiteral("share1/vexatest-dirs/syntax/only1.xml"),
                                                    QStringLiteral("share2/vexatest-dirs/syntax/c.xml"),
                                                    QStringLiteral("share2/vexatest-dirs/syntax/only2.xml")};
    // Compared with the first row only sub/deep.xml is added, after the files that lie directly in
    // share2's syntax folder.
    QTest::newRow("recursive") << QStringLiteral("vexatest-dirs/syntax/*.xml")
                               << int(VStandardDirs::NoDuplicates | VStandardDirs::Recursive)
                               << QStringList{QStringLiteral("user:vexatest-dirs/syntax/c.xml"),
                                              QStringLiteral("share1/vexatest-dirs/syntax/only1.xml"),
                                              QStringLiteral("share2/vexatest-dirs/syntax/only2.xml"),
                                              QStringLiteral("share2/vexatest-dirs/syntax/sub/deep.xml")};
    QTest::newRow("other pattern") << QStringLiteral("vexatest-dirs/syntax/*.txt") << int(VStandardDirs::NoDuplicates)
                                   << QStringList{QStringLiteral("share1/vexatest-dirs/syntax/readme.txt")};
    QTest::newRow("missing folder") << QStringLiteral("no/such/folder/*.xml") << int(VStandardDirs::NoDuplicates)
                                    << QStringList();
    // A filter that climbs above the data folders finds nothing, although the parent folder does
    // have entries.
    QTest::newRow("outside the folders") << QStringLiteral("../*") << int(VStandardDirs::NoDuplicates) << QStringList();
}

void VStandardDirsTest::findAllResources()
{
    QFETCH(QString, filter);
    QFETCH(int, options);
    QFETCH(QStringList, expected);
    QStringList wanted;
    for (const QString &e : expected) {
        if (e.startsWith(QLatin1String("user:")))
            wanted.append(m_user + QLatin1Char('/') + e.mid(5));
        else
            wanted.append(m_dir.filePath(e));
    }
    const QStringList found = VGlobal::dirs()->findAllResources("data", filter, VStandardDirs::SearchOptions(options));
    QCOMPARE(found, wanted);
}

// The recursive search must stop at VStandardDirs::maxRecursionDepth and must not go round through
// the link, so exactly two of the three .desktop files are found and each of them once.
void VStandardDirsTest::deepAndLoopingFolders()
{
    // 1,500 levels of folders, a file near the top, one at the bound and one
    // far below it, and a link from deep inside back to the top.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString top = dir.filePath(QStringLiteral("services"));
    QVERIFY(VexaTest::writeFile(top + QStringLiteral("/a/near.desktop"), "x"));
    QString path = top;
    QString atBound;
    for (int level = 1; level <= 1500; ++level) {
        // One folder at a time: the whole path is longer than a path may be.
        QVERIFY(QDir(path).mkdir(QStringLiteral("d")));
        path += QStringLiteral("/d");
        // This sets atBound only if the bound lies between 1 and 1500. A higher bound needs a
        // deeper tree here, or atBound stays empty and bound.desktop is written to the wrong
        // place.
        if (level == VStandardDirs::maxRecursionDepth)
            atBound = path;
        // The link sits in d/d/d and leads back to the top. A search that followed it would meet
        // a/near.desktop again under a longer name on every round.
        if (level == 3)
            QVERIFY(QFile::link(top, path + QStringLiteral("/back-to-top")));
    }
    QVERIFY(VexaTest::writeFile(atBound + QStringLiteral("/bound.desktop"), "x"));
    // The deepest file is written by its bare name from inside its folder. The current folder
    // belongs to the whole process, so it is set back before the tree is searched and removed.
    QVERIFY(QDir::setCurrent(path));
    QVERIFY(VexaTest::writeFile(QStringLiteral("deep.desktop"), "x"));
    QVERIFY(QDir::setCurrent(dir.path()));

    QStringList found = VStandardDirs::filesBelow(top, QRegExp(QStringLiteral("*.desktop"), Qt::CaseSensitive,
                                                               QRegExp::Wildcard),
                                                  VStandardDirs::Recursive);
    // Sorted so that the comparison does not depend on whether a or d is visited first.
    found.sort();
    QCOMPARE(found, QStringList({top + QStringLiteral("/a/near.desktop"), atBound + QStringLiteral("/bound.desktop")}));
    // The slash at the end of the given folder must not show up twice in the result, and without
    // options the files directly in the folder are listed.
    QCOMPARE(VStandardDirs::filesBelow(top + QStringLiteral("/a/"), QRegExp(QStringLiteral("*"), Qt::CaseSensitive,
                                                                             QRegExp::Wildcard)),
             QStringList{top + QStringLiteral("/a/near.desktop")});
    // rm -r of a path this deep: QDir::removeRecursively goes by whole paths.
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), top});
}

void VStandardDirsTest::shippedDataFromSourceTree()
{
    // The following checks hold only while the library is used from its build tree, so that is
    // established first.
    QVERIFY(VStandardDirs::runsFromBuildTree());
    const QString shipped = QStringLiteral(VEXA_TEST_SOURCE_DIR "/shipped-data/");
    QVERIFY2(VStandardDirs::shippedDataDirs().contains(shipped),
             qPrintable(VStandardDirs::shippedDataDirs().join(QLatin1Char(' '))));
    QCOMPARE(VStandardDirs::locate("data", QStringLiteral("vexacore-test/shipped.txt")),
             shipped + QStringLiteral("vexacore-test/shipped.txt"));
    // Shipped configuration is expected in the config subfolder of the shipped data folder.
    QVERIFY2(VGlobal::dirs()->resourceDirs("config").contains(shipped + QStringLiteral("config/")),
             qPrintable(VGlobal::dirs()->resourceDirs("config").join(QLatin1Char(' '))));
}

void VStandardDirsTest::relativeToTmp_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inside");
    QTest::newRow("file in tmp") << QDir::tempPath() + QStringLiteral("/doc.txt") << true;
    QTest::newRow("file below tmp") << QDir::tempPath() + QStringLiteral("/a/b/doc.txt") << true;
    // The folder itself is not a location inside it, so its path has to come back unchanged.
    QTest::newRow("tmp itself") << QDir::tempPath() << false;
    QTest::newRow("elsewhere") << QStringLiteral("/etc/hosts") << false;
    // With /tmp as the temporary folder this is /tmpx/doc.txt. It begins with the same characters
    // but is another folder, so a bare prefix comparison would get it wrong.
    QTest::newRow("prefix look-alike") << QDir::tempPath() + QStringLiteral("x/doc.txt") << false;
}

void VStandardDirsTest::relativeToTmp()
{
    QFETCH(QString, path);
    QFETCH(bool, inside);
    const QString relative = VGlobal::dirs()->relativeLocation("tmp", path);
    // A path outside the folder is returned as it was given, so any difference means that it was
    // recognised as inside.
    QCOMPARE(relative != path, inside);
    if (inside)
        QVERIFY(QDir::isRelativePath(relative));
}

void VStandardDirsTest::realPath()
{
    const QString target = m_dir.filePath(QStringLiteral("real"));
    const QString link = m_dir.filePath(QStringLiteral("link"));
    QVERIFY(QDir().mkpath(target));
    QVERIFY(QFile::link(target, link));
    // The canonical form is used because the temporary folder may itself be reached through a
    // link, which realPath would resolve too.
    const QString canonicalTarget = QFileInfo(target).canonicalFilePath() + QLatin1Char('/');
    QCOMPARE(VStandardDirs::realPath(link), canonicalTarget);
    QCOMPARE(VStandardDirs::realPath(link + QLatin1Char('/')), canonicalTarget);
    // Nothing exists at this path, so it is only tidied: the double slash shrinks to one, dir/..
    // cancels out and a closing slash is added.
    QCOMPARE(VStandardDirs::realPath(QStringLiteral("/no/such//dir/../x")), QStringLiteral("/no/such/x/"));
    // new.txt does not exist. Its folder is resolved through the link and the file name is kept,
    // without a slash after it.
    QCOMPARE(VStandardDirs::realFilePath(link + QStringLiteral("/new.txt")),
             canonicalTarget + QStringLiteral("new.txt"));
}

void VStandardDirsTest::badNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << QStringLiteral("../escape.txt");
    // The first .. only undoes a, the second one leaves the data folder, so checking the beginning
    // of the name is not enough.
    QTest::newRow("parent inside") << QStringLiteral("a/../../escape.txt");
    QTest::newRow("empty") << QString();
}

void VStandardDirsTest::badNames()
{
    QFETCH(QString, name);
    QCOMPARE(VStandardDirs::locate("data", name), QString());
    QCOMPARE(VStandardDirs::locateLocal("data", name), QString());
    // An empty suffix is a valid request for the folder itself, as userFolders uses it, so the
    // empty row asks for ../x here instead.
    QCOMPARE(VGlobal::dirs()->saveLocation("data", name.isEmpty() ? QStringLiteral("../x") : name), QString());
}

void VStandardDirsTest::findExe()
{
    QVERIFY2(!VStandardDirs::findExe(QStringLiteral("sh")).isEmpty(), qgetenv("PATH").constData());
    QCOMPARE(VStandardDirs::findExe(QStringLiteral("no-such-program-here")), QString());
    QCOMPARE(VStandardDirs::findExe(QString()), QString());
    const QString script = m_dir.filePath(QStringLiteral("bin/notexec"));
    QVERIFY(VexaTest::writeFile(script, "#!/bin/sh\n"));
    // The script is in the searched folder but was written without execute permission, so it
    // counts as not found until IgnoreExecBit is given.
    QCOMPARE(VStandardDirs::findExe(QStringLiteral("notexec"), m_dir.filePath(QStringLiteral("bin"))), QString());
    QCOMPARE(VStandardDirs::findExe(QStringLiteral("notexec"), m_dir.filePath(QStringLiteral("bin")),
                                    VStandardDirs::IgnoreExecBit),
             script);
}

void VStandardDirsTest::appDataUsesComponentName()
{
    // The flag keeps this component from becoming the main one. The last check relies on that, as
    // it looks up the same name without a component and must not see the other component's file.
    VComponentData other("othercomponent", QByteArray(), VComponentData::SkipMainComponentRegistration);
    const QString path = VStandardDirs::locateLocal("appdata", QStringLiteral("file"), other);
    QCOMPARE(path, m_user + QStringLiteral("/othercomponent/file"));
    // The folder is already there, because locateLocal made it above.
    QVERIFY(VexaTest::writeFile(path, "x"));
    QCOMPARE(VStandardDirs::locate("appdata", QStringLiteral("file"), other), path);
    QCOMPARE(VStandardDirs::locate("appdata", QStringLiteral("file")), QString());
}

// The library copied into a prefix, as an install puts it, finds that
// prefix's data and plug-in folders and no longer the source tree's.
void VStandardDirsTest::installedCopyFindsItsPrefix()
{
    QTemporaryDir prefix;
    const QString libDir = prefix.filePath(QStringLiteral(VEXA_INSTALL_LIBDIR_NAME));
    const QString dataDir = prefix.filePath(QStringLiteral(VEXA_INSTALL_DATADIR_NAME));
    const QString pluginDir = libDir + QStringLiteral("/" VEXA_PLUGIN_SUBDIR);
    QVERIFY(QDir().mkpath(pluginDir));
    QVERIFY(VexaTest::writeFile(dataDir + QStringLiteral("/vexacore-probe/marker.txt"), "x"));
    const QString library = QStringLiteral(VEXA_CORE_LIBRARY);
    QVERIFY(QFile::copy(library, libDir + QLatin1Char('/') + QFileInfo(library).fileName()));
    // The soname the probe asks for.
    const QString soname = QFileInfo(library).symLinkTarget().isEmpty()
                               ? QFileInfo(library).fileName()
                               : QFileInfo(QFileInfo(library).symLinkTarget()).fileName();
    // QFile::copy does not overwrite, so the second copy is made only if the first did not already
    // have this name.
    if (!QFileInfo::exists(libDir + QLatin1Char('/') + soname))
        QVERIFY(QFile::copy(library, libDir + QLatin1Char('/') + soname));

    // A program of the prefix, and one of the same name earlier on PATH:
    // the prefix's own comes first.
    const QString tool = prefix.filePath(QStringLiteral(VEXA_INSTALL_BINDIR_NAME "/vexacore-probe-tool"));
    const QString decoy = prefix.filePath(QStringLiteral("elsewhere/vexacore-probe-tool"));
    // Both files have the same name and content, so only the folder in the answer tells them
    // apart. They need the execute bit, or findExe would pass over them.
    for (const QString &path : {tool, decoy}) {
        QVERIFY(VexaTest::writeFile(path, "#!/bin/sh\n"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes the dynamic linker look in the prefix for the copied library.
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), libDir);
    // The decoy's folder comes first and the prefix's own program folder is left out, so finding
    // the prefix's tool cannot be the work of PATH.
    env.insert(QStringLiteral("PATH"), QFileInfo(decoy).path() + QStringLiteral(":/usr/bin:/bin"));
    // A plug-in path inherited from the caller must not influence the folders the probe reports.
    env.remove(QStringLiteral("VEXA_PLUGIN_PATH"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(VEXA_PROBE), QStringList{QStringLiteral("vexacore-probe-tool")});
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The probe ends each of its five lines with a line break, so the split normally gives six
    // parts, the last one empty. The check protects the at() calls below, which must stay within
    // the list.
    QVERIFY2(lines.size() >= 5, qPrintable(lines.join(QLatin1Char('|'))));
    // The probe is expected to report resolved paths, so the prefix is resolved as well before
    // comparing.
    const QString canonicalPrefix = QFileInfo(prefix.path()).canonicalFilePath();
    QCOMPARE(lines.at(0), QStringLiteral("installed"));
    QCOMPARE(lines.at(1),
             canonicalPrefix + QLatin1Char('/') + QStringLiteral(VEXA_INSTALL_DATADIR_NAME) + QLatin1Char('/'));
    // Only membership is checked, as other plug-in folders may stand in the same line.
    QVERIFY2(lines.at(2)
                 .split(QLatin1Char(':'))
                 .contains(canonicalPrefix + QStringLiteral("/" VEXA_INSTALL_LIBDIR_NAME "/" VEXA_PLUGIN_SUBDIR "/")),
             qPrintable(lines.at(2)));
    QCOMPARE(lines.at(3), canonicalPrefix + QStringLiteral("/" VEXA_INSTALL_DATADIR_NAME "/vexacore-probe/marker.txt"));
    QCOMPARE(lines.at(4), canonicalPrefix + QStringLiteral("/" VEXA_INSTALL_BINDIR_NAME "/vexacore-probe-tool"));
}

QTEST_GUILESS_MAIN(VStandardDirsTest)
#include "vstandarddirstest.moc"
