#ifndef ORVIK_SEARCHBAR_H
#define ORVIK_SEARCHBAR_H

// The incremental and power search bar of a view: a bar widget made on
// first use; its options and histories are the global view settings, so
// all views share them.

#include "orvikviewbar.h"

class ZazodView;
class ZazodViewConfig;

class ZazodSearchBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    ZazodSearchBar(bool initHintAsPower, ZazodView *view, ZazodViewConfig *config);

    bool isPower() const { return m_power; }
    ZazodViewConfig *config() const { return m_config; }
    // Takes the highlight colours of the view's renderer settings again.
    void updateHighlightColors();

private:
    ZazodView *m_view;
    ZazodViewConfig *m_config;
    bool m_power;
};

#endif
