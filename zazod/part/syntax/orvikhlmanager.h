#ifndef ORVIKHLMANAGER_H
#define ORVIKHLMANAGER_H

// The process-wide registry of syntax highlightings: one highlighting per
// definition file found, sorted by section and name, headed by "None". It
// owns the configuration file orviksyntaxhighlightingrc, the one syntax
// reader, and the count of dynamic contexts the highlightings create between
// two resets. The editor object (ZazodGlobal) owns the instance.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <penna/attribute.h>

#include "vsharedptr.h"

#include <functional>

class VConfig;
class ZazodHighlighting;
class ZazodHlManagerPrivate;
class ZazodSyntaxDocument;

class ZazodHlManager : public QObject
{
    Q_OBJECT

public:
    ZazodHlManager();
    ~ZazodHlManager() override;

    // The registry of the editor object, made with it on first use. While a
    // registry made on its own exists (as tests make them), that one.
    static ZazodHlManager *self();

    VConfig *config();
    ZazodSyntaxDocument *syntaxReader();

    int highlights() const;
    // Entry n; a number outside the list gives "None".
    ZazodHighlighting *getHl(int n) const;
    // The first entry whose name equals name without regard to case; -1.
    int nameFind(const QString &name) const;

    // n must lie in 0 to highlights() - 1.
    QString hlName(int n) const;
    QString hlNameTranslated(int n) const;
    QString hlSection(int n) const;
    bool hlHidden(int n) const;

    // The definition path of the highlighting named exactly name; empty
    // when none is indexed under it.
    QString identifierForName(const QString &name) const;
    QString nameForIdentifier(const QString &identifier) const;

    // Drops the dynamic contexts of every highlighting, at most once in
    // 30000 ms and never while resets are forbidden; true when it did.
    bool resetDynamicCtxs();
    int dynamicContextCount() const;
    void incrementDynamicContexts();
    void setResetForbidden(bool forbidden);

    // The 14 default styles, "Normal" (0) to "Error" (13).
    static int defaultStyles();
    // n must lie in 0 to 13.
    static QString defaultStyleName(int n, bool translateNames = false);
    // Appends the 14 built-in default styles of the platform colours to list
    // and applies what schema stores over its first 14 entries; config is
    // the registry's configuration when none is given.
    void getDefaults(const QString &schema, QList<VSharedPtr<Penna::Attribute>> &list, VConfig *config = nullptr);
    // Writes the first 14 entries of list as schema's default styles (not
    // to disk) and emits changed().
    void setDefaults(const QString &schema, QList<VSharedPtr<Penna::Attribute>> &list, VConfig *config = nullptr);

    // The monotonic milliseconds the reset guard measures with; tests put
    // in a clock of their own. An empty function restores the real one.
    typedef std::function<qint64()> Clock;
    static void setClock(const Clock &clock);

Q_SIGNALS:
    // The default styles of a schema were written.
    void changed();

private:
    ZazodHlManagerPrivate *const d;

    Q_DISABLE_COPY(ZazodHlManager)
};

// Whether left sorts before right: by translated section, then translated
// name, both without regard to case.
bool compareZazodHighlighting(const ZazodHighlighting *left, const ZazodHighlighting *right);

#endif
