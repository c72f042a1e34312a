#ifndef ORVIK_VIEWACCESSIBLE_H
#define ORVIK_VIEWACCESSIBLE_H

// What assistive tools see of a view's text area: an editable text. Made
// by the accessibility factory for each text area that is asked about.

#include <QAccessibleWidget>

class ZazodViewInternal;

class ZazodViewAccessible : public QAccessibleWidget
{
public:
    explicit ZazodViewAccessible(ZazodViewInternal *textArea);

    ZazodViewInternal *textArea() const;
};

#endif
