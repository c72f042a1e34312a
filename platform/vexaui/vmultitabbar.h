#ifndef VMULTITABBAR_H
#define VMULTITABBAR_H

// The tab bar of a window's side panels: a row (top, bottom) or column (left,
// right) of checkable tab buttons, each with a caller-chosen id. A raised tab
// is a checked button; clicking a tab flips it and reports its id.

#include <QMap>
#include <QPushButton>
#include <QScopedPointer>
#include <QWidget>

class QBoxLayout;

class VMultiTabBarButton : public QPushButton
{
    Q_OBJECT
public:
    VMultiTabBarButton(const QPixmap &pic, const QString &text, int id, QWidget *parent);
    ~VMultiTabBarButton() override;

    int id() const;

Q_SIGNALS:
    // The button was clicked; carries its id.
    void clicked(int id);

private:
    int m_id;
};

class VMultiTabBarTab : public VMultiTabBarButton
{
    Q_OBJECT
public:
    VMultiTabBarTab(const QPixmap &pic, const QString &text, int id, QWidget *parent, int position, int style);
    ~VMultiTabBarTab() override;

    void setState(bool raised);
    bool isRaised() const;
    void setTabStyle(int style);
    int tabStyle() const;
    int position() const;

private:
    int m_position;
    int m_style;
};

class VMultiTabBar : public QWidget
{
    Q_OBJECT
public:
    enum VMultiTabBarPosition { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum VMultiTabBarStyle { VSNET = 0, KDEV3 = 1, KDEV3ICON = 2, STYLELAST = 0xffff };

    explicit VMultiTabBar(VMultiTabBarPosition position, QWidget *parent = nullptr);
    ~VMultiTabBar() override;

    // Appends a lowered tab; an id already in use is refused (-1), else 0.
    int appendTab(const QPixmap &pic, int id = -1, const QString &text = QString());
    void removeTab(int id);
    // Raises or lowers the tab.
    void setTab(int id, bool raised);
    bool isTabRaised(int id) const;
    // The tab button of that id, or null.
    VMultiTabBarTab *tab(int id) const;
    // The tab ids in the order of their buttons.
    QList<int> tabIds() const;

    VMultiTabBarPosition position() const;
    void setPosition(VMultiTabBarPosition position);
    void setStyle(VMultiTabBarStyle style);
    VMultiTabBarStyle tabStyle() const;

private:
    QBoxLayout *m_layout;
    QList<VMultiTabBarTab *> m_tabs;
    VMultiTabBarPosition m_position;
    VMultiTabBarStyle m_style = VSNET;
};

#endif
