#pragma once

#include <QList>
#include <QObject>

class QMenu;
class QWidget;

namespace brikkon {

class GameMenuBar;

// What the suspension needs of the window: whether a game runs, whether the
// player paused it (the pause banner is showing), and the one way to pause.
class SuspensionHost {
public:
    virtual ~SuspensionHost() = default;
    virtual bool IsPlaying() const = 0;
    virtual bool PlayerPaused() const = 0;
    virtual void SetPaused(bool paused) = 0;
};

// Halts the falling piece while the player is busy elsewhere (another
// window, a menu, a dialog) and lets it fall again afterwards, unless the
// player had paused the game.
class SilentSuspension : public QObject {
    Q_OBJECT
public:
    explicit SilentSuspension(SuspensionHost& host, QObject* parent = nullptr);

    // Follows the window's activation and the application's state.
    void WatchWindow(QWidget* window);
    // Follows the menus: any of them opening or highlighting an item
    // suspends; the last one closing restores the state from before.
    void WatchMenus(const QList<QMenu*>& menus);
    // Follows the bar's keyboard mode: while the bar is highlighted the
    // game waits as for an open menu.
    void WatchMenuBar(GameMenuBar* bar);

    void FormActivate();
    void FormDeactivate();
    // One menu session, from the first menu opened, item highlighted or bar
    // highlight to the moment no menu is open and the bar is left; closing
    // a session twice changes nothing.
    void MenuSelected();
    void MenuClosed();
    void DialogStarts();
    void DialogEnds();

    bool PausedBeforeMenu = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MenuHiding(const QMenu* menu);
    bool AnyMenuVisible(const QMenu* except = nullptr) const;

    SuspensionHost& host_;
    QList<QMenu*> menus_;
    bool inMenu_ = false;
};

}  // namespace brikkon
