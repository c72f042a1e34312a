/*
 * Tests the component's about data, the data made for a document's back-end, and the box that
 * shows the latter. Documents are opened through the fixture host from short text descriptions,
 * and a scripted responder answers the dialogs, so nobody has to click. The fixture host is set up
 * before the application object is created.
 */
#include "aboutdata.h"

#include "document.h"
#include "fixturehost.h"
#include "vaboutapplicationdialog.h"
#include "vcomponentdata.h"
#include "vmimetype.h"
#include "vscripteddialogresponder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

class AboutDataTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void componentAboutData();
    void backendIcon_data();
    void backendIcon();
    void noBackendNoBox();
    void showsBackendBox();
};

void AboutDataTest::componentAboutData()
{
    const VAboutData about = perusaAboutData("perusa", "Perusa");
    QCOMPARE(about.appName(), QStringLiteral("perusa"));
    QCOMPARE(about.catalogName(), QStringLiteral("perusa"));
    QCOMPARE(about.programName(), QStringLiteral("Perusa"));
    QCOMPARE(about.version(), QStringLiteral("0.20.3"));
    QCOMPARE(about.shortDescription(), QStringLiteral("Perusa, a universal document viewer"));
    QCOMPARE(about.licenseKey(), VAboutData::License_GPL_V2);
    // A second pair of names shows that the application name comes from the argument and is not
    // fixed.
    QCOMPARE(perusaAboutData("other", "Other").appName(), QStringLiteral("other"));
}

// QtTest runs backendIcon once for each row. The info text is appended to the page description,
// and fromType tells whether the icon should come from the document's type or from the back-end.
void AboutDataTest::backendIcon_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<bool>("fromType");
    QTest::newRow("document type") << QByteArray("info mimeType application/pdf\n") << true;
    // Must give the same icon as application/pdf, which is why the test looks up that type for
    // both fromType rows.
    QTest::newRow("alias resolved") << QByteArray("info mimeType application/x-pdf\n") << true;
    QTest::newRow("no type") << QByteArray() << false;
    QTest::newRow("unknown type") << QByteArray("info mimeType application/x-no-such-type-zz\n") << false;
}

void AboutDataTest::backendIcon()
{
    QFETCH(QByteArray, info);
    QFETCH(bool, fromType);
    // Declared first and so destroyed last: the directory outlives the document opened from it,
    // and the window outlives the document too.
    QTemporaryDir dir;
    QWidget window;
    Document document(&window);
    QVERIFY(FixtureHost::openDocument(&document, dir.path(), "pages 1 100 200\n" + info));
    const std::unique_ptr<VAboutData> about = backendAboutData(&document);
    QVERIFY(about);
    QCOMPARE(about->appName(), document.componentData()->aboutData()->appName());
    // The fixture's about data names no icon of its own.
    const QString iconName = document.componentData()->aboutData()->programIconName();
    // An empty name and the application's own name both count as no icon set. Any other name would
    // mean the fixture had its own icon, and the expectations below rest on it having none.
    QVERIFY2(iconName.isEmpty() || iconName == about->appName(),
             qPrintable(iconName + QStringLiteral(" for ") + about->appName()));
    if (fromType) {
        const VMimeType::Ptr type = VMimeType::mimeType(QStringLiteral("application/pdf"));
        QVERIFY(type);
        QCOMPARE(about->programIconName(), type->iconName());
    } else {
        QCOMPARE(about->programIconName(), document.componentData()->aboutData()->programIconName());
    }
}

void AboutDataTest::noBackendNoBox()
{
    QWidget window;
    Document document(&window);
    // A document with nothing opened and a null document both give no about data.
    QVERIFY(!backendAboutData(&document));
    QVERIFY(!backendAboutData(nullptr));
    VScriptedDialogResponder responder;
    showBackendAbout(&document, &window);
    // The responder exists before the call, so a dialog opened by it would be listed here.
    QCOMPARE(responder.requests().size(), 0);
}

void AboutDataTest::showsBackendBox()
{
    QTemporaryDir dir;
    QWidget window;
    Document document(&window);
    QVERIFY(FixtureHost::openDocument(&document, dir.path(), "pages 1 100 200\n"));
    VScriptedDialogResponder responder;
    QString shown;
    VDialogResponder::Answer answer;
    // The text is copied out while the dialog exists, into a local variable that outlives the
    // call. If another kind of dialog comes up, it stays empty.
    answer.interact = [&shown](QWidget *dialog) {
        if (auto *box = qobject_cast<VAboutApplicationDialog *>(dialog))
            shown = box->text();
        return int(QDialog::Accepted);
    };
    responder.expect(VDialogResponder::Dialog, answer);
    showBackendAbout(&document, &window);
    // No answer left over means that the dialog did open. Checked first, as QCOMPARE leaves the
    // test on failure and at(0) needs an entry.
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().at(0).parent, &window);
    QVERIFY2(shown.contains(document.componentData()->aboutData()->programName()), qPrintable(shown));
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    AboutDataTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "aboutdatatest.moc"
