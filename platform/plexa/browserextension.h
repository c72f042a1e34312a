#ifndef PLEXA_BROWSEREXTENSION_H
#define PLEXA_BROWSEREXTENSION_H

// What a part offers a browser-like host: requests to open URLs, context
// menus built by the host, and standard actions such as "print" that the part
// enables.

#include <plexa/openurlarguments.h>

#include <vurl.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QScopedPointer>

class QAction;

namespace Plexa
{
class ReadOnlyPart;
class BrowserExtensionPrivate;

// Extra arguments for a browser host; none are used by the components yet.
struct BrowserArguments {
    QString frameName;
    bool newTab = false;
};

class BrowserExtension : public QObject
{
    Q_OBJECT
public:
    enum PopupFlag {
        DefaultPopupItems = 0x0000,
        ShowNavigationItems = 0x0001,
        ShowUp = 0x0002,
        ShowReload = 0x0004,
        ShowBookmark = 0x0008,
        ShowCreateDirectory = 0x0010,
        ShowTextSelectionItems = 0x0020,
        NoDeletion = 0x0040,
        IsLink = 0x0080,
        ShowUrlOperations = 0x0100,
        ShowProperties = 0x200
    };
    Q_DECLARE_FLAGS(PopupFlags, PopupFlag)
    typedef QMap<QString, QList<QAction *>> ActionGroupMap;

    explicit BrowserExtension(ReadOnlyPart *parent);
    ~BrowserExtension() override;

    // The browser extension among the object's children, or null.
    static BrowserExtension *childObject(QObject *object);
    bool isActionEnabled(const char *name) const;
    // Whether URLs dropped on the part's widget are handed to the host
    // (through openUrlRequest); off at first.
    void setURLDropHandlingEnabled(bool enable);
    bool isURLDropHandlingEnabled() const;

Q_SIGNALS:
    void openUrlRequest(const VUrl &url, const Plexa::OpenUrlArguments &arguments = Plexa::OpenUrlArguments(),
                        const Plexa::BrowserArguments &browserArguments = Plexa::BrowserArguments());
    void popupMenu(const QPoint &global, const VUrl &url, int mode, const Plexa::OpenUrlArguments &arguments,
                   const Plexa::BrowserArguments &browserArguments, Plexa::BrowserExtension::PopupFlags flags,
                   const Plexa::BrowserExtension::ActionGroupMap &actionGroups);
    void setLocationBarUrl(const QString &url);
    // The part is about to open a URL of its own accord (a link in it).
    void openUrlNotify();
    void enableAction(const char *name, bool enabled);

private:
    QScopedPointer<BrowserExtensionPrivate> d;
};
}

Q_DECLARE_OPERATORS_FOR_FLAGS(Plexa::BrowserExtension::PopupFlags)

#endif
