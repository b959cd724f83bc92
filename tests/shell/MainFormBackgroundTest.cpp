#include "MainFormFixture.h"
#include "support/PictureFixtures.h"

#include "app/DialogButtonRow.h"
#include "app/OptionsIO.h"
#include "dialogs/TBackgroundDlg.h"
#include "shell/BackgroundView.h"
#include "shell/FieldView.h"
#include "shell/MainMenu.h"
#include "shell/WindowBackground.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace brikkon::testing {
namespace {

class MainFormBackground : public MainFormTest {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    QString GoodJpeg() { return Write(u"halves.jpg"_s, Encoded(TwoHalves(), "JPEG")); }

    void BuildWith(const QString& picture)
    {
        Build([&](TOptions& o) { o.BackgroundPicture = picture; });
    }
    QImage BuiltIn()
    {
        BuildWith(QString());
        return Control<BackgroundView>().Scaled().copy();
    }
    // Red on the left of the client area, blue on the right.
    void ExpectHalvesShown()
    {
        const QImage shown = Control<BackgroundView>().Scaled();
        EXPECT_GT(qRed(shown.pixel(20, 200)), 200);
        EXPECT_GT(qBlue(shown.pixel(shown.width() - 20, 200)), 200);
        EXPECT_LT(qBlue(shown.pixel(20, 200)), 60);
    }
    // The file and the reason on the second line: the game's for a picture it
    // cannot show, the system's for a file it cannot hand over.
    static QString ReadingError(const QString& path, const QString& reason = Damaged())
    {
        return u"File reading error.\n'"_s + path + u"': "_s + reason;
    }
    static QString Damaged() { return u"It is damaged or not a file of this kind."_s; }
    static QString Missing() { return QString::fromLocal8Bit(std::strerror(ENOENT)); }

    QTemporaryDir dir;
};

TEST_F(MainFormBackground, AStoredPictureFillsTheClientArea)
{
    BuildWith(GoodJpeg());
    ExpectHalvesShown();
    EXPECT_TRUE(boxes->errors.empty());
    EXPECT_EQ(Options().BackgroundPicture, dir.filePath(u"halves.jpg"_s));
}

TEST_F(MainFormBackground, EveryUnreadablePictureFallsBackToTheBuiltInOneWithTheMessage)
{
    const QImage builtIn = BuiltIn();
    const QByteArray jpeg = Encoded(TwoHalves(), "JPEG");
    const QByteArray png = Encoded(TwoHalves(), "PNG");
    QByteArray badGif = TwoPixelGif();
    badGif[3] = '9';  // "GIF99a"
    QByteArray hugeBmp = Encoded(TwoHalves({4, 4}), "BMP");
    const qint32 side = 1'000'000;
    hugeBmp.replace(18, 4, reinterpret_cast<const char*>(&side), 4);
    hugeBmp.replace(22, 4, reinterpret_cast<const char*>(&side), 4);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.jpg"_s));

    const QStringList damaged = {
        Write(u"truncated.jpg"_s, jpeg.left(jpeg.size() * 2 / 3)),
        Write(u"bad-header.gif"_s, badGif),
        Write(u"impossible.bmp"_s, hugeBmp),
        Write(u"empty.jpg"_s, QByteArray()),
        dir.filePath(u"folder.jpg"_s),
        dir.filePath(u"missing.jpg"_s),
        Write(u"unknown.tif"_s, Encoded(TwoHalves(), "TIFF")),
        Write(u"truncated.png"_s, png.left(png.size() * 2 / 3)),
        Write(u"unsigned.png"_s, png.mid(1)),
    };
    for (const QString& path : damaged) {
        SCOPED_TRACE(path.toStdString());
        BuildWith(path);
        const QString reason = path.endsWith(u"folder.jpg"_s)    ? u"It is not a regular file."_s
                               : path.endsWith(u"missing.jpg"_s) ? Missing()
                                                                 : Damaged();
        EXPECT_EQ(boxes->errors, std::vector<QString>{ReadingError(path, reason)});
        EXPECT_TRUE(Options().BackgroundPicture.isEmpty());
        EXPECT_EQ(Control<BackgroundView>().Scaled(), builtIn);
    }
}

TEST_F(MainFormBackground, AStoredPathThatNoLongerExistsIsReportedOnceAndNeverAgain)
{
    const DataPaths files{dir.filePath(u"program"_s), dir.filePath(u"config"_s), dir.filePath(u"data"_s)};
    QDir().mkpath(files.ProgramFolder);
    TOptions stored;
    stored.BackgroundPicture = dir.filePath(u"gone.jpg"_s);
    ASSERT_TRUE(SaveOptionsToFiles(stored, QString(), files));
    for (const std::size_t expectedErrors : {1u, 0u}) {
        auto messages = std::make_unique<FakeMessages>();
        FakeMessages* seen = messages.get();
        ServiceParts parts;
        parts.Messages = std::move(messages);
        parts.Joystick = std::make_unique<FakeJoystick>();
        parts.Files = files;
        TestProgram start(std::move(parts), {});
        EXPECT_EQ(seen->errors.size(), expectedErrors);
        EXPECT_TRUE(start.Services.Options().BackgroundPicture.isEmpty());
    }
}

TEST_F(MainFormBackground, TheCurrentPathAgainAfterStartUpIsNotEvenReloaded)
{
    const QString path = GoodJpeg();
    BuildWith(path);
    ASSERT_TRUE(QFile::remove(path));
    Options().SetBackgroundPicture(path);
    EXPECT_TRUE(boxes->errors.empty());
    EXPECT_EQ(Options().BackgroundPicture, path);
    ExpectHalvesShown();
    Options().SetBackgroundPicture(QString());
    Options().SetBackgroundPicture(path);
    EXPECT_EQ(boxes->errors, std::vector<QString>{ReadingError(path, Missing())}) << "a changed path is loaded";
}

// The shipped pictures have dark glass painted in behind the panels, so
// that the yellow and red labels stand out; a bright picture of the
// player's own gets the same glass from the window, a skin does not.
TEST_F(MainFormBackground, ABrightPictureOfThePlayersOwnGetsDarkGlassBehindThePanels)
{
    QImage white(64, 44, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString own = Write(u"white.png"_s, Encoded(white, "PNG"));
    const QString skin = Write(u"Snow.png"_s, Encoded(white, "PNG"));
    // Inside the score panel below its last label, and off every panel.
    const auto shown = [this](bool inPanel) {
        BackgroundView& view = Control<BackgroundView>();
        const Rect frame = ScorePanelFrame(DesignScale::ForClient(view.width(), view.height()));
        const QPoint at = inPanel ? QPoint(frame.Left + 6, frame.Top + frame.Height - 6) : QPoint(20, 300);
        return QColor(view.grab().toImage().pixel(at));
    };
    BuildWith(own);
    EXPECT_LT(shown(true).lightness(), 100) << "the player's own picture";
    EXPECT_EQ(shown(false), QColor(Qt::white));

    form->Picture().SetSkins({skin});
    Options().SetBackgroundPicture(skin);
    EXPECT_EQ(shown(true), QColor(Qt::white)) << "a skin";
    Options().SetBackgroundPicture(QString());
    EXPECT_FALSE(Control<BackgroundView>().PanelGlass()) << "the built-in picture";
    Options().SetBackgroundPicture(own);
    EXPECT_LT(shown(true).lightness(), 100) << "the player's own picture again";
}

TEST_F(MainFormBackground, StartWithRandomSkinsAndASingleSkinShowsThatSkinInEveryGame)
{
    Build([](TOptions& o) {
        o.RandomSkin = true;
        o.Skin = u"Sea"_s;
    });
    form->Picture().SetSkins({GoodJpeg()});
    for (int game = 0; game < 2; ++game) {
        form->MenuItems().NewGameMenuItem->trigger();
        ASSERT_TRUE(Session().IsPlaying());
        EXPECT_EQ(Options().BackgroundPicture, form->Picture().Skins()[0]);
        ExpectHalvesShown();
        Well().EndGame();
    }
    EXPECT_EQ(Options().Skin, u"Sea"_s);
}

TEST_F(MainFormBackground, StartWithRandomSkinsButNoSkinsKeepsTheBackground)
{
    const QString path = GoodJpeg();
    Build([&](TOptions& o) {
        o.RandomSkin = true;
        o.BackgroundPicture = path;
    });
    form->Picture().SetSkins({});
    form->MenuItems().NewGameMenuItem->trigger();
    EXPECT_TRUE(Session().IsPlaying());
    EXPECT_EQ(Options().BackgroundPicture, path);
}

// The stretched picture is kept under the file's path, size and date: while
// they stay, even a file damaged behind the program's back is not read.
TEST_F(MainFormBackground, TheCacheServesAPictureUntilItsFileChanges)
{
    BlockImageList images;
    BackgroundView view(images);
    view.setFixedSize(317, 218);
    WindowBackground background(view, dir.filePath(u"cache/background.cache"_s));
    const QString path = GoodJpeg();
    ASSERT_TRUE(background.Show(path, view.size()));
    background.Store();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    file.write(QByteArray(file.size(), 'x'));
    file.flush();
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(background.Show(path, view.size()));
    EXPECT_GT(qRed(view.Scaled().pixel(10, 100)), 200);

    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(background.Show(path, view.size()));
}

// A skin chosen in the dialog whose file is refused: the built-in picture
// shows, and the dialog opens on it instead of on the skin with an empty box.
TEST_F(MainFormBackground, AfterARefusedSkinTheDialogOffersTheBuiltInPicture)
{
    Build();
    form->Picture().SetSkins({Write(u"Sea.png"_s, "not a picture")});
    {
        TBackgroundDlg dialog(form, Messages(), Options(), form->Picture().Skins(), *boxes);
        dialog.SkinsCB->setCurrentIndex(2);
        emit dialog.SkinsCB->activated(2);
        dialog.findChild<DialogButtonRow*>()->First()->click();
    }
    ASSERT_EQ(boxes->errors, std::vector<QString>{ReadingError(form->Picture().Skins()[0])});
    TBackgroundDlg reopened(form, Messages(), Options(), form->Picture().Skins(), *boxes);
    EXPECT_EQ(reopened.SkinsCB->currentIndex(), 1);
    EXPECT_FALSE(reopened.Edit1->isEnabled());
    reopened.findChild<DialogButtonRow*>()->First()->click();
    EXPECT_EQ(boxes->errors.size(), 1u) << "OK keeps the built-in picture without a message";
    EXPECT_TRUE(Options().Skin.isEmpty());
}

// What the display shows, not what a fresh paint would give: the well keeps
// its own part of the picture until something asks it to paint again.
TEST_F(MainFormBackground, ANewPictureShowsInsideTheWellAtOnce)
{
    BuildWith(QString());
    form->show();
    ProcessEvents();
    const auto wellPixel = [&](int x = 20) {
        const QPoint spot = Control<FieldView>().mapTo(form, QPoint(x, 200));
        return form->screen()->grabWindow(form->winId()).toImage().pixel(spot);
    };
    const QRgb builtIn = wellPixel();
    Options().SetBackgroundPicture(GoodJpeg());  // the well's left side lies in the red half
    ProcessEvents();
    const QRgb halves = wellPixel();
    EXPECT_GT(qRed(halves), 200);
    EXPECT_LT(qBlue(halves), 60);
    // Its right side in the blue half: the well shows the part of the
    // picture it covers, not the picture's corner.
    EXPECT_GT(qBlue(wellPixel(Control<FieldView>().width() - 20)), 200);
    Options().SetBackgroundPicture(QString());
    ProcessEvents();
    EXPECT_EQ(wellPixel(), builtIn);
}

}  // namespace
}  // namespace brikkon::testing
