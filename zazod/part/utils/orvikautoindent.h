#ifndef ORVIK_AUTOINDENT_H
#define ORVIK_AUTOINDENT_H

// The indenter of one document: the indentation mode in use and its
// settings. Owned by the document.

#include <QObject>
#include <QString>
#include <QStringList>

class ZazodDocument;

class ZazodAutoIndent : public QObject
{
    Q_OBJECT

public:
    explicit ZazodAutoIndent(ZazodDocument *doc);
    ~ZazodAutoIndent() override;

    // Reads the indentation settings of the document again.
    void updateConfig();
    // Switches to the named mode; an unknown or empty name means "normal".
    void setMode(const QString &name);
    const QString &modeName() const { return m_mode; }

    // The indentation modes: "none", "normal", then one per indentation
    // script; their display names in the same order.
    static QStringList listIdentifiers();
    static QStringList listModes();
    // The identifier of mode number index ("none" outside the list), and
    // the number of an identifier (0 for an unknown one).
    static QString modeName(int index);
    static int modeNumber(const QString &name);

private:
    ZazodDocument *m_doc;
    QString m_mode = QStringLiteral("normal");
    int m_configUpdates = 0;
};

#endif
