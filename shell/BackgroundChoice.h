#pragma once

#include "core/Random.h"
#include "shell/WindowBackground.h"

#include <QObject>
#include <QSize>
#include <QStringList>

namespace brikkon {

class BackgroundView;
class MessageTable;
class PlayerMessages;
class TOptions;
class Tracer;
class WellScreen;

// The picture the player chose behind the window, a skin or their own, or
// the built-in one; a picture that cannot be read gives way to the built-in
// one, with a word to the player.
class BackgroundChoice : public QObject {
    Q_OBJECT
public:
    // What the choice uses, lent by the program.
    struct Services {
        BackgroundView& View;
        WellScreen& Screen;
        TOptions& Options;
        const MessageTable& Texts;
        PlayerMessages& Boxes;
        const Tracer& Trace;
    };

    // An empty cache file keeps nothing between runs.
    BackgroundChoice(Services services, QString cacheFile, QObject* parent = nullptr);

    // The client area's size; a picture shown before it is known waits for it.
    void SetClientSize(QSize client) { client_ = client; }
    // The picture at path (empty: the built-in one). One that cannot be read
    // shows the built-in picture, tells the player and clears the stored path.
    void Show(const QString& path);
    // Full paths of the skin pictures, listed at start-up.
    const QStringList& Skins() const { return skins_; }
    void SetSkins(const QStringList& skins) { skins_ = skins; }
    // A skin chosen at random as the background; none without skins.
    void LoadRandomSkin();
    // The game has had its first paint: the stretched picture is kept for the
    // next start, now and after every change.
    void StartKeeping();

private:
    Services s_;
    WindowBackground background_;
    QStringList skins_;
    Random skinChance_{ClockSeed()};
    QSize client_;
    bool keeping_ = false;
};

}  // namespace brikkon
