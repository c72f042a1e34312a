#ifndef VMULTITABBAR_H
#define VMULTITABBAR_H

// The tab bar of a window's side panels. So far only its positions and tab
// styles, the numbers windows store.

class VMultiTabBar
{
public:
    enum VMultiTabBarPosition { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum VMultiTabBarStyle { VSNET = 0, KDEV3ICON = 2, STYLELAST = 0xffff };
};

#endif
