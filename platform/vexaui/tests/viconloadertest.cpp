/*
 * Looks up icons of the user group by name in a single folder and compares path, size and colour
 * of what comes back. initTestCase fills a temporary folder once, with two icons in a "user"
 * subfolder and one image beside it, and the later tests only read it. Each test builds its own
 * loader and gives it the folder, so no setting passes from one data row to the next. One test
 * follows plain names, the other names that try to leave the folder.
 */
#include "viconloader.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

class VIconLoaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void userGroup_data();
    void userGroup();
    void pathsAreNoNames_data();
    void pathsAreNoNames();

private:
    QTemporaryDir m_dir;
    // Subfolder of m_dir with red.png and blue.svg. outside.png lies one level up, so "../outside"
    // would reach it if names were joined to the folder unchecked.
    QString m_userDir;
};

void VIconLoaderTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_userDir = m_dir.filePath(QStringLiteral("user"));
    QDir().mkpath(m_userDir);
    // Neither file has a size that is asked for: red.png is 48 pixels wide and loaded at 24,
    // blue.svg is 10 units wide and loaded at 32. A loader that returned them unscaled would fail.
    QImage red(48, 48, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(m_userDir + QStringLiteral("/red.png")));
    QFile svg(m_userDir + QStringLiteral("/blue.svg"));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
              "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>");
    svg.close();
    // Files outside the user folder, and a theme that would find them.
    QImage black(16, 16, QImage::Format_ARGB32);
    black.fill(Qt::black);
    QVERIFY(black.save(m_dir.filePath(QStringLiteral("outside.png"))));
    QIcon::setThemeSearchPaths({});
}

void VIconLoaderTest::userGroup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QColor>("color");
    QTest::newRow("PNG at another size") << "red" << 24 << true << QColor(Qt::red);
    QTest::newRow("SVG rendered at the size") << "blue" << 32 << true << QColor(Qt::blue);
    QTest::newRow("unknown") << "green" << 16 << false << QColor();
}

void VIconLoaderTest::userGroup()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(bool, found);
    QFETCH(QColor, color);
    VIconLoader loader(QStringLiteral("test"));
    // Starts with text in it, so that the empty string expected below shows that a failed lookup
    // clears the path.
    QString path = QStringLiteral("stale");
    // No user folder is set yet, so even "red" and "blue" must give a null pixmap.
    QPixmap pixmap = loader.loadIcon(name, VIconLoader::User, size, VIconLoader::DefaultState, &path, true);
    QCOMPARE(pixmap.isNull(), true);
    QCOMPARE(path, QString());

    loader.setUserIconDir(m_userDir);
    QCOMPARE(loader.userIconDir(), m_userDir);
    pixmap = loader.loadIcon(name, VIconLoader::User, size, VIconLoader::DefaultState, &path, true);
    QCOMPARE(!pixmap.isNull(), found);
    QCOMPARE(!path.isEmpty(), found);
    if (found) {
        QCOMPARE(QFileInfo(path).dir().absolutePath(), QDir(m_userDir).absolutePath());
        QCOMPARE(pixmap.size(), QSize(size, size));
        // The centre, (12, 12) for size 24, is clear of edges that scaling may blend.
        QCOMPARE(QColor(pixmap.toImage().pixel(size / 2, size / 2)), color);
    }
    // Without a null result allowed, a transparent pixmap of the size.
    pixmap = loader.loadIcon(QStringLiteral("green"), VIconLoader::User, size);
    QCOMPARE(pixmap.size(), QSize(size, size));
    QCOMPARE(qAlpha(pixmap.toImage().pixel(0, 0)), 0);
    // The other groups never look in the user folder.
    pixmap = loader.loadIcon(name, VIconLoader::NoGroup, size, VIconLoader::DefaultState, &path, true);
    QVERIFY(pixmap.isNull());
    QCOMPARE(path, QString());
}

void VIconLoaderTest::pathsAreNoNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../outside";
    QTest::newRow("absolute path") << m_dir.filePath(QStringLiteral("outside.png"));
    QTest::newRow("absolute path without suffix") << m_dir.filePath(QStringLiteral("outside"));
    QTest::newRow("backslash") << "..\\outside";
    QTest::newRow("hidden") << ".red";
    QTest::newRow("empty") << "";
}

void VIconLoaderTest::pathsAreNoNames()
{
    QFETCH(QString, name);
    VIconLoader loader;
    loader.setUserIconDir(m_userDir);
    QString path;
    // The name is refused by the user group as well as by the groups that do not read the user
    // folder.
    for (VIconLoader::Group group : {VIconLoader::User, VIconLoader::NoGroup, VIconLoader::Small}) {
        QVERIFY(loader.loadIcon(name, group, 16, VIconLoader::DefaultState, &path, true).isNull());
        QCOMPARE(path, QString());
    }
    QVERIFY(!loader.hasIcon(name));
}

QTEST_MAIN(VIconLoaderTest)

#include "viconloadertest.moc"
