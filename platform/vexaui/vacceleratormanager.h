#ifndef VACCELERATORMANAGER_H
#define VACCELERATORMANAGER_H

// Keyboard accelerators ("&" marks) that the platform gives widget texts.
// A widget marked here keeps its text as it is and gets none.

class QWidget;

class VAcceleratorManager
{
public:
    static void setNoAccel(QWidget *widget);
    static bool hasNoAccel(const QWidget *widget);
};

#endif
