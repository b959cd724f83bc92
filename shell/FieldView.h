#pragma once

#include <QElapsedTimer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace brikkon {

class BackgroundView;
class BlockImageList;
class TGlass;
class TPoint;

// The well on screen: the part of the background that lies behind it, every
// block of the well and of the falling figure, and its frame while borders
// are on. It paints the model of the field in one pass. A move the player
// made is painted at once; the fall's changes are painted at most once per
// display refresh however fast they come.
class FieldView : public QWidget {
    Q_OBJECT
public:
    FieldView(const BlockImageList& images, const BackgroundView& background, QWidget* parent);

    // Null until the field exists.
    void SetGlass(const TGlass* glass);
    void SetShowBorder(bool show);
    // The figure's shadow where a drop would put it.
    void SetShowLandingPlace(bool show);
    // Where a block of the well or of the falling figure is painted: its
    // cell in a grid of the well's rows and columns over the whole view.
    // Precondition: the field exists.
    QRect BlockRect(const TPoint& block) const;
    bool ShowBorder() const { return showBorder_; }
    // The field changed. A change after a quiet spell, or one made while a
    // PlayerMove lives, is painted at once; a burst is painted one refresh
    // after the last paint.
    void RequestRepaint();

    // While one lives, the field's changes are the player's own: a key must
    // show its move without waiting for the refresh after the last paint.
    // A move of the figure alone (figureOnly) repaints only the cells it
    // left and entered (and its shadow's, while shown), which keeps the way
    // from the key to the screen short.
    class PlayerMove {
    public:
        PlayerMove(FieldView& field, bool figureOnly) : field_(field)
        {
            field_.playerMoving_ = true;
            field_.figureOnly_ = figureOnly;
            field_.playerChanged_ = false;
        }
        ~PlayerMove() { field_.playerMoving_ = false; }
        PlayerMove(const PlayerMove&) = delete;
        PlayerMove& operator=(const PlayerMove&) = delete;
        // The move changed the field; a refused move changes nothing.
        bool Changed() const { return field_.playerChanged_; }

    private:
        FieldView& field_;
    };

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The cells the falling figure covers; empty without one.
    QRegion FigureRegion() const;
    QRect CellRect(int col, int row) const;
    // The cells of the figure's shadow; empty while it is not shown.
    QRegion LandingRegion() const;
    // Paints the shadow where it meets `dirty`; returns all of its cells.
    QRegion PaintLandingPlace(QPainter& painter, const QRect& dirty) const;

    const BlockImageList& images_;
    const BackgroundView& background_;
    const TGlass* glass_ = nullptr;
    bool showBorder_ = false;
    bool showLandingPlace_ = false;
    bool playerMoving_ = false;
    bool figureOnly_ = false;
    bool playerChanged_ = false;
    // Where the figure was last painted.
    QRegion figurePainted_;
    QRegion landingPainted_;
    QElapsedTimer sinceLastPaint_;
    QTimer frameTimer_;
};

}  // namespace brikkon
