#ifndef ORVIK_CONTAINER_H
#define ORVIK_CONTAINER_H

// What the editor application offers the editor component as its container
// (view bars, the active view of the windows). Handed to the editor by the
// document manager; a child of the application.

#include <QObject>

class ZazodApp;

class ZazodContainer : public QObject
{
    Q_OBJECT
public:
    explicit ZazodContainer(ZazodApp *parent);
    ~ZazodContainer() override;
};

#endif
