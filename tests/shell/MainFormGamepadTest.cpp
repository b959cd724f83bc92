// The pad alone through the window: the menus, a variant, a game started
// and paused. The pad is held by hand; the window's own navigator polls it.
#include "MainFormFixture.h"

#include "app/TOptions.h"

#include <QMenu>

namespace brikkon::testing {
namespace {

class MainFormGamepad : public MainFormTest {
protected:
    void SetUp() override
    {
        Build();
        ShowActive();
        pad->state = PadState{};
        ASSERT_TRUE(WaitFor([&] { return pad->polls > 0; }));
    }

    static bool WaitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer waited;
        waited.start();
        while (!condition() && waited.elapsed() < 5000)
            ProcessEvents();
        return condition();
    }

    // Held down until the window has looked at the pad, then let go the same way.
    void Push(PadControl control)
    {
        for (std::uint32_t buttons : {PadBit(control), 0u}) {
            pad->state = PadState{buttons};
            const int seen = pad->polls;
            ASSERT_TRUE(WaitFor([&] { return pad->polls > seen; }));
            ProcessEvents();
        }
    }

    // Moves down the open menu until `item` is the active one.
    void DownTo(const QAction* item)
    {
        for (int tries = 0; tries < 20 && Popup() && Popup()->activeAction() != item; ++tries)
            Push(PadControl::Down);
        ASSERT_TRUE(Popup());
        ASSERT_EQ(Popup()->activeAction(), item) << item->text().toStdString();
    }

    static QMenu* Popup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
};

TEST_F(MainFormGamepad, OpensTheOptionsMenuChoosesAVariantThenStartsAndPausesAGame)
{
    const MainMenu& menu = form->MenuItems();
    ASSERT_NE(Options().TetrisType, 2);

    Push(PadControl::Menu);
    ASSERT_TRUE(WaitFor([&] { return Popup() == menu.FileMenuItem; }));
    Push(PadControl::Right);
    ASSERT_TRUE(WaitFor([&] { return Popup() == menu.OptionsMenuItem; }));
    DownTo(menu.TetrisTypeMenuItem->menuAction());
    Push(PadControl::Right);
    ASSERT_TRUE(WaitFor([&] { return Popup() == menu.TetrisTypeMenuItem; }));
    DownTo(menu.VariantItems[2]);
    Push(PadControl::Accept);
    ASSERT_TRUE(WaitFor([&] { return !Popup(); }));
    EXPECT_EQ(Options().TetrisType, 2);
    EXPECT_TRUE(menu.VariantItems[2]->isChecked());

    Push(PadControl::Start);  // no game yet: the menus
    ASSERT_TRUE(WaitFor([&] { return Popup() == menu.FileMenuItem; }));
    DownTo(menu.NewGameMenuItem);
    Push(PadControl::Accept);
    ASSERT_TRUE(WaitFor([&] { return Session().IsPlaying() && !Popup(); }));
    EXPECT_EQ(Session().Glass().Variant(), Variant::Pentix);

    Push(PadControl::Start);
    ASSERT_TRUE(WaitFor([&] { return Session().PlayerPaused(); }));
    EXPECT_TRUE(menu.PauseMenuItem->isChecked());
    Push(PadControl::Start);
    ASSERT_TRUE(WaitFor([&] { return !Session().PlayerPaused(); }));
    EXPECT_TRUE(Session().PieceActive());
}

TEST_F(MainFormGamepad, WhileTheJoystickPlaysTheGameThePadLeavesTheMenusAloneButPauses)
{
    Options().Control = 2;
    StartGame();
    Push(PadControl::Menu);
    Push(PadControl::Accept);
    EXPECT_FALSE(Popup());
    EXPECT_FALSE(Session().PlayerPaused());
    Push(PadControl::Start);
    ASSERT_TRUE(WaitFor([&] { return Session().PlayerPaused(); }));
    // Paused, the pad reaches the menus again.
    Push(PadControl::Menu);
    ASSERT_TRUE(WaitFor([&] { return Popup() == form->MenuItems().FileMenuItem; }));
    Push(PadControl::Cancel);
    ASSERT_TRUE(WaitFor([&] { return !Popup(); }));
}

}  // namespace
}  // namespace brikkon::testing
