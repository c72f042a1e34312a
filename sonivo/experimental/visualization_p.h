/*
 * Keeps a VisualizationDescription beside the media-node state and takes destruction callbacks
 * through private inheritance, so code outside the class and its friends cannot use it as a
 * handler.
 */
#ifndef SONIVO_EXPERIMENTAL_VISUALIZATION_P_H
#define SONIVO_EXPERIMENTAL_VISUALIZATION_P_H

#include "medianode_p.h"
#include "visualization.h"

namespace Sonivo
{
namespace Experimental
{

class VisualizationPrivate : public Sonivo::MediaNodePrivate, private Sonivo::MediaNodeDestructionHandler
{
public:
    bool aboutToDeleteBackendObject() override;
    void createBackendObject() override;
    QObject *qObject() override;
    void setupBackendObject();

    VisualizationDescription visualization;

private:
    void sonivoObjectDestroyed(Sonivo::MediaNodePrivate *node) override;
};

}
}

#endif
