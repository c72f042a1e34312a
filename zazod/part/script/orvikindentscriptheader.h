#ifndef ORVIK_INDENTSCRIPTHEADER_H
#define ORVIK_INDENTSCRIPTHEADER_H

// The indentation part of a script file's header: the mode's display name,
// the highlighting style it needs, the languages it indents with its
// priority among their scripts, and the file's base name, which identifies
// the indentation mode.

#include <QString>
#include <QStringList>

class ZazodIndentScriptHeader
{
public:
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    const QString &requiredStyle() const { return m_requiredStyle; }
    void setRequiredStyle(const QString &style) { m_requiredStyle = style; }

    const QStringList &indentLanguages() const { return m_indentLanguages; }
    void setIndentLanguages(const QStringList &languages) { m_indentLanguages = languages; }

    int priority() const { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }

    const QString &baseName() const { return m_baseName; }
    void setBaseName(const QString &baseName) { m_baseName = baseName; }

private:
    QString m_name;
    QString m_requiredStyle;
    QStringList m_indentLanguages;
    int m_priority = 0;
    QString m_baseName;
};

#endif
