#ifndef ORVIK_VIKEYMAPPER_H
#define ORVIK_VIKEYMAPPER_H

// A key mapper on a vi controller's mapper stack: every key the controller
// handles is offered to the top one in its encoded form first. It buffers
// keys while they may still become the left side of a mapping of the
// current mapping mode, runs a mapping once no longer one can match, and
// gives the keys back unmapped when none can. A single-shot timer decides
// when the typing stops on an ambiguous prefix. The controller owns its
// mappers; a macro replay pushes a fresh one for its duration.

#include <QChar>
#include <QObject>
#include <QString>

class QTimer;
class ZazodDocument;
class ZazodView;
class ZazodViInputModeManager;

class ZazodViKeyMapper : public QObject
{
    Q_OBJECT

public:
    ZazodViKeyMapper(ZazodViInputModeManager *viInputModeManager, ZazodDocument *doc, ZazodView *view);
    ~ZazodViKeyMapper() override;

    // True when the mapper took the key (ran a mapping with it, gave it
    // back or keeps it buffered); false lets it pass on unmapped.
    virtual bool handleKeypress(QChar key);
    // Runs the mapping whose left side the buffer equals.
    void executeMapping();
    // Gives the buffered keys back to the controller, unmapped.
    void playBackRejectedKeys();
    // Drops the buffered keys and stops the timer.
    void clearPendingKeys();

    void setMappingTimeout(int timeoutMilliSeconds) { m_timeoutMilliSeconds = timeoutMilliSeconds; }
    int mappingTimeout() const { return m_timeoutMilliSeconds; }
    // The next key is a literal character (the one after "f", "r", ...).
    void setDoNotMapNextKeypress() { m_doNotMapNextKeypress = true; }
    bool doNotMapNextKeypress() const { return m_doNotMapNextKeypress; }
    bool isExecutingMapping() const { return m_numMappingsBeingExecuted > 0; }
    bool isPlayingBackRejectedKeys() const { return m_isPlayingBackRejectedKeys; }
    // The encoded keys waiting for a decision.
    QString pendingKeys() const { return m_mappingKeys; }
    bool isTimerActive() const;

public Q_SLOTS:
    // The user stopped typing on a prefix: its mapping runs when the
    // buffer is one, else the keys go back.
    void mappingTimerTimeOut();

protected:
    ZazodViInputModeManager *m_viInputModeManager;
    ZazodDocument *m_doc;
    ZazodView *m_view;

private:
    // Left side of the mapping the buffer equals; null when none.
    QString m_fullMappingMatch;
    QString m_mappingKeys;
    bool m_doNotExpandFurtherMappings = false;
    QTimer *m_mappingTimer;
    int m_timeoutMilliSeconds = 1000;
    bool m_doNotMapNextKeypress = false;
    int m_numMappingsBeingExecuted = 0;
    bool m_isPlayingBackRejectedKeys = false;
};

#endif
