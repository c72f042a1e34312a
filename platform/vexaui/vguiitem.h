#ifndef VGUIITEM_H
#define VGUIITEM_H

// The look of a button: text with accelerator mark, icon name, tool tip and
// What's This text. An implicitly shared value.

#include <QIcon>
#include <QSharedDataPointer>
#include <QString>

class QPushButton;
class VGuiItemPrivate;

class VGuiItem
{
public:
    VGuiItem();
    explicit VGuiItem(const QString &text, const QString &iconName = QString(), const QString &toolTip = QString(),
                      const QString &whatsThis = QString());
    VGuiItem(const VGuiItem &other);
    VGuiItem &operator=(const VGuiItem &other);
    ~VGuiItem();

    QString text() const;
    // The text without its accelerator marks ("&&" stays a single "&").
    QString plainText() const;
    QString iconName() const;
    QIcon icon() const;
    bool hasIcon() const;
    QString toolTip() const;
    QString whatsThis() const;
    bool isEnabled() const;

    void setText(const QString &text);
    void setIconName(const QString &iconName);
    void setToolTip(const QString &toolTip);
    void setWhatsThis(const QString &whatsThis);
    void setEnabled(bool enabled);

    // Gives a button this item's text, icon, tool tip and What's This text.
    void apply(QPushButton *button) const;

private:
    QSharedDataPointer<VGuiItemPrivate> d;
};

#endif
