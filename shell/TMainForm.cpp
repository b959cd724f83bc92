#include "shell/TMainForm.h"

#include "app/FileProblem.h"
#include "app/KeyCodes.h"
#include "app/OpenDocument.h"
#include "app/OptionsIO.h"
#include "app/SkinList.h"
#include "components/ModalResult.h"
#include "components/TXJustOne.h"
#include "core/PieceAction.h"
#include "core/TGlass.h"
#include "lang/MessageTable.h"
#include "online/NetworkHttpClient.h"
#include "shell/BackgroundView.h"
#include "shell/BoxMessages.h"
#include "shell/FieldView.h"
#include "shell/GameSession.h"
#include "shell/GameMenuBar.h"
#include "shell/JoystickPort.h"
#include "shell/MainFormCommands.h"
#include "shell/MainFormTranslation.h"
#include "shell/MainMenu.h"
#include "shell/OptionsView.h"
#include "shell/PanelLabels.h"
#include "shell/ProgramIcon.h"
#include "shell/QtGameTimer.h"
#include "shell/ShadowLabel.h"
#include "shell/SilentSuspension.h"
#include "shell/TrayIcon.h"
#include "shell/WindowBackground.h"
#include "shell/WindowEffects.h"
#include "shell/WindowPointer.h"
#include "shell/WindowSound.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>

#include <cstdio>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace brikkon {

TMainForm::TMainForm(MainFormParts parts)
    : boxes_(parts.Messages ? std::move(parts.Messages) : std::make_unique<BoxMessages>(*this, messages_))
    , joystick_(parts.Joystick ? std::move(parts.Joystick) : std::make_unique<ReaderJoystickPort>())
    , options_(parts.Options ? std::move(parts.Options) : std::make_unique<TOptions>())
    , files_(std::move(parts.Files))
    , http_(parts.Http ? std::move(parts.Http) : std::make_unique<NetworkHttpClient>())
    , automaticCheckDelay_(parts.AutomaticCheckDelay)
    , trace_(qEnvironmentVariableIsSet("BRIKKON_TRACE"))
{
    setWindowTitle(u"Brikkon"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // Keys come to the window itself (no child takes the focus), where the
    // key handler sees them before anything else.
    setFocusPolicy(Qt::StrongFocus);

    Bar = new GameMenuBar(this);
    setMenuBar(Bar);
    Menu = new MainMenu(Bar);
    Background = new BackgroundView(ImageList, this);
    setCentralWidget(Background);
    background_ = std::make_unique<WindowBackground>(*Background, std::move(parts.BackgroundCacheFile));
    Background->installEventFilter(this);  // for the first paint
    Panel = std::make_unique<PanelLabels>(Background);
    const auto banner = [this] {
        auto* label = new ShadowLabel(Background);
        label->setFont(PanelFont(20));
        label->SetTextColor(PanelLabels::DesignCaptionColor);
        label->hide();
        return label;
    };
    lblPause = banner();
    lblNextLevel = banner();
    lblGameOver = banner();
    lblReplay = banner();
    SmileI = new QLabel(Background);
    SmileI->setPixmap(QPixmap(u":/misc/smile.png"_s));
    SmileI->setFixedSize(32, 32);
    SmileI->hide();
    Input = new PlayerInput(*this, *options_, messages_, joystick_.get(), this);
    Pointer = new WindowPointer(*Background, *Input);
    effects_ = std::make_unique<WindowEffects>(
        *this, WindowEffects::Controls{*Menu, *Panel, *Background, *Input, *SmileI});
    session_ = std::make_unique<GameSession>(*effects_, std::make_unique<QtGameTimerFactory>(), *options_, *boxes_,
                                             messages_);
    optionsView_ = std::make_unique<OptionsView>(*this, *session_,
                                                 OptionsView::Controls{*Menu, *Panel, *Background, ImageList,
                                                                       {lblPause, lblGameOver, lblNextLevel, lblReplay}});
    if (files_)
        session_->KeepReplaysIn(files_->ReplaysFolder());
    Suspension = new SilentSuspension(*session_, this);
    commands_ = std::make_unique<MainFormCommands>(*this, *session_, *Menu);
    Tray = new TrayIcon(this, *Menu);
    programFolder_ = files_ ? files_->ProgramFolder : FindProgramFolder();
    translation_ = std::make_unique<MainFormTranslation>(
        *this, MainFormTranslation::Controls{*Menu, *Panel, *Tray, {lblPause, lblNextLevel, lblGameOver}},
        parts.LanguageFolder.isEmpty() ? programFolder_ + u"/Lang"_s : parts.LanguageFolder);
    SetDocumentFailureHandler([this](const QUrl& url) { boxes_->Error(DocumentFailureText(messages_[MessageId::CouldNotOpen], url)); });

    XJustOne1 = new TXJustOne(QCoreApplication::applicationName(), {}, this);
    XJustOne1->BringToFront = [this] { Tray->TrayIconClick(); };
    // Loaded after the answer has gone out: the stop question must not keep
    // the later copy waiting.
    XJustOne1->OpenFile = [this](const QString& path) {
        QTimer::singleShot(0, this, [this, path] { commands_->LoadChosenFile(path); });
    };
    XJustOne1->Document = parts.Document;
    if (parts.GuardInstance)
        XJustOne1->Loaded();
    FormCreate();
}

// The order of the steps is the order of the design: options before the
// captions, captions before the sizes, sizes before the field.
void TMainForm::FormCreate()
{
    Suspension->WatchWindow(this);
    Suspension->WatchMenus(Menu->Menus());
    Suspension->WatchMenuBar(Bar);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Timer.setInterval(3000);
    connect(&Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);

    options_->SetListener(optionsView_.get());
    if (files_) {
        QString lastName;
        unreadableFiles_ =
            LoadOptionsFromFiles(*options_, lastName, *files_, QGuiApplication::primaryScreen()->geometry().width());
        session_->SetLastName(lastName);
    } else {
        // Without a settings store the options keep the values they were
        // given, and the menus and labels follow them as after a load.
        options_->TellScreen(options_->OnScreen());
    }

    skins_ = ListSkins(programFolder_);
    sound_ = std::make_unique<WindowSound>(*options_, programFolder_ + u"/Music"_s);
    if (!sound_->HasTracks())
        options_->BGMusic = false;
    Trace("music", sound_->HasTracks());
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] { sound_->Timer1Timer(); });
    Timer1.start();

    translation_->BuildLanguageEntries();
    translation_->TranslateAtStartUp();
    SizeWindow();
    options_->EndStartUp();
    CreateField();
    QApplication::restoreOverrideCursor();
}

QSize TMainForm::ClientSizeFor(int windowSize, QSize available, int menuBarHeight)
{
    switch (windowSize) {
    case 0: return QSize(640, 480) - QSize(6, 44);
    case 2: return QSize(960, 720) - QSize(6, 44);
    case 3: return available - FrameAllowance - QSize(0, menuBarHeight);
    default: return QSize(800, 600) - QSize(6, 44);
    }
}

void TMainForm::SizeWindow()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    clientSize_ = ClientSizeFor(options_->WindowSize, available.size(), Bar->sizeHint().height());
    Background->setFixedSize(clientSize_);
    ShowBackground(options_->BackgroundPicture);
    adjustSize();
    // From here on the size is fixed: every resize request is refused.
    setFixedSize(size());
    const QSize outer = size() + FrameAllowance;
    move(available.left() + (available.width() - outer.width()) / 2,
         available.top() + (available.height() - outer.height()) / 2);
}

void TMainForm::CreateField()
{
    const DesignScale scale = DesignScale::ForClient(clientSize_.width(), clientSize_.height());
    Panel->SetFontScale(scale);
    for (ShadowLabel* banner : {lblPause, lblNextLevel, lblGameOver, lblReplay})
        banner->setFont(PanelFont(ScaledFontPixels(20, scale)));
    const Rect well = WellRect(scale, options_->WindowSize);
    const Rect scoreFrame = ScorePanelFrame(scale);
    const Rect nextFrame = NextFrame(scale);

    Field = new FieldView(ImageList, *Background, Background);
    Field->setGeometry(ToQRect(well));
    Field->SetShowBorder(options_->ShowBorders);
    const PixelPoint smile = SmileIPosition(well);
    SmileI->move(smile.Left, smile.Top);
    PlaceBanners(well);

    Panel->Place(scale, scoreFrame, nextFrame);
    Background->SetFrames(scoreFrame, nextFrame);

    Background->SetPreviewBox(scale, nextFrame, Panel->NextLbl->height());
    session_->CreateWell(GameSettingsFromOptions());
    TGlass& glass = session_->Glass();
    effects_->CounterCaptionChanged(Traits(VariantFromNumber(options_->TetrisType)).Counter);
    Field->SetGlass(&glass);
    Background->SetNextWindow(&glass.NextWindow());
    for (QWidget* surface : std::initializer_list<QWidget*>{Background, Field, SmileI, lblPause, lblNextLevel,
                                                            lblGameOver, lblReplay, Panel->NextLbl})
        Pointer->Watch(surface);
    for (ShadowLabel* label : Panel->ScoreLabels()) {
        Pointer->Watch(label);
        label->show();
    }
    Panel->NextLbl->show();
}

void TMainForm::PlaceBanners(const Rect& well)
{
    for (ShadowLabel* label : {lblPause, lblGameOver, lblNextLevel}) {
        label->setParent(Field);
        label->hide();
    }
    const int height = lblPause->fontMetrics().height();
    lblPause->setGeometry(0, PauseBannerTop(well.Height), well.Width, height);
    lblGameOver->setGeometry(0, PauseBannerTop(well.Height), well.Width, height);
    lblNextLevel->setGeometry(0, LevelBannerTop(well.Height), well.Width, height);
    // Outside the well, so that it hides none of the replay's blocks and
    // meets none of the other banners.
    lblReplay->setGeometry(ToQRect(ReplayBannerRect(well, clientSize_.width(), clientSize_.height())));
}

GameSettings TMainForm::GameSettingsFromOptions() const
{
    GameSettings settings;
    settings.StartLevel = options_->StartLevel;
    settings.Difficulty = options_->Difficulty;
    settings.ShowNextFigure = options_->ShowNextFigure;
    settings.BlockSet = options_->SetOfBlocks;
    settings.PointUnit = options_->PointUnit;
    settings.LineUnit = options_->LineUnit;
    return settings;
}

SessionView& TMainForm::Effects()
{
    return *effects_;
}

// A replay plays by its own settings; the player's reach the well after it.
void TMainForm::UpdateGameSettings()
{
    if (session_->HasWell() && !session_->Watching())
        session_->Glass().SetSettings(GameSettingsFromOptions());
}

TMainForm::~TMainForm()
{
    // Focus changes during the teardown must not reach a half-destroyed
    // window: the watcher goes first.
    delete Suspension;
    Suspension = nullptr;
    SetDocumentFailureHandler({});
    // A copy that gave way to a running one writes nothing: the running
    // copy's own settings and best scores are the ones that count.
    if (files_ && !XJustOne1->AnotherCopyRuns())
        SaveOptionsToFiles(*options_, session_->LastName(), *files_, unreadableFiles_);
    // The field first: nothing of the game may reach the window while the
    // window is being taken apart.
    options_->SetListener(nullptr);
    session_.reset();
    commands_.reset();
    sound_.reset();
    Trace("destroyed", 1);
}

void TMainForm::StartAfterFirstPaint()
{
    // Once, when the window is there to own the box: these files keep what
    // they hold, and this run goes on with the defaults.
    if (!unreadableFiles_.isEmpty()) {
        Trace("unreadable-files", int(unreadableFiles_.size()));
        boxes_->Error(messages_[MessageId::FileReadingError] + u"\n\n"_s + unreadableFiles_.join(u'\n'));
    }
    // Replays that a kill left behind (kept before their table was written,
    // or of lines the written table no longer names) go, by the table on
    // disk; the running copy alone does this, and only with a table read
    // whole.
    if (TScoresAll stored; files_ && LoadBestScores(stored, *files_))
        session_->PruneReplays(stored);
    const QIcon icon = ProgramIcon();
    QApplication::setWindowIcon(icon);
    Tray->SetIcon(icon);
    background_->Store();
    sound_->InitMusic();
    sound_->Start();
    StartAutomaticCheck();
}

void TMainForm::LanguageBeforeTranslation()
{
    LoadMessageTable(messages_, translation_->Language());
}

void TMainForm::LanguageAfterTranslation()
{
    MessageTable& m = messages_;
    m.StartStopCaptions = {m[MessageId::StartCommand], m[MessageId::StopCommand]};
    Menu->Translate(m);
    // The counter of the variant on screen, a replay's while one is on;
    // before the well exists its creation names the counter.
    if (session_->HasWell())
        effects_->CounterCaptionChanged(Traits(session_->Glass().Variant()).Counter);
    Panel->NextLbl->setText(m[MessageId::Next]);
    Panel->ScoresLbl->setText(m[MessageId::Score]);
    Panel->LevelLbl->setText(m[MessageId::Level]);
    lblPause->setText(m[MessageId::Pause]);
    lblGameOver->setText(m[MessageId::GameOver]);
    if (session_->Watching())
        ShowReplayBanner(session_->WatchingBanner());
    Trace("game-menu", Menu->FileMenuItem->title());
}

void TMainForm::RunCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        boxes_->Error(QString::fromUtf8(error.what()));
    }
}

bool TMainForm::IsPlaying() const
{
    return session_->IsPlaying();
}

bool TMainForm::Watching() const
{
    return session_->Watching();
}

bool TMainForm::PieceActive() const
{
    return session_->PieceActive();
}

bool TMainForm::PlayerPaused() const
{
    return session_->PlayerPaused();
}

bool TMainForm::AnotherCopyRuns() const
{
    return XJustOne1->AnotherCopyRuns();
}

int TMainForm::ShowDialog(QDialog& dialog)
{
    Suspension->DialogStarts();
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    const QRect main = frameGeometry();
    const QSize size = dialog.frameGeometry().size();
    dialog.move((main.width() - size.width()) / 2 + main.left(), (main.height() - size.height()) / 2 + main.top());
    const int result = dialog.exec();
    Suspension->DialogEnds();
    return result;
}

void TMainForm::TogglePause()
{
    session_->TogglePause();
}

void TMainForm::ShowPauseBanner(bool shown)
{
    if (shown)
        lblPause->raise();
    lblPause->setVisible(shown);
    Menu->PauseMenuItem->setChecked(shown);
}

void TMainForm::TimerTimer()
{
    lblNextLevel->hide();
    Timer.stop();
}

// A second level-up while the banner shows only changes its text: the
// banner goes when the period of the first one ends.
void TMainForm::ShowLevelBanner(const QString& text)
{
    lblNextLevel->setText(text);
    lblNextLevel->raise();
    lblNextLevel->show();
    if (!Timer.isActive())
        Timer.start();
}

void TMainForm::ShowGameOverBanner(bool shown)
{
    // A level or speed note still on show would touch "Game over!" from
    // just above it; the game has ended, so the note goes.
    if (shown) {
        TimerTimer();
        lblGameOver->raise();
    }
    lblGameOver->setVisible(shown);
}

void TMainForm::ShowReplayBanner(const QString& text)
{
    lblReplay->setText(text);
    if (!text.isEmpty())
        lblReplay->raise();
    lblReplay->setVisible(!text.isEmpty());
    Trace("replay-banner", text);
}

void TMainForm::RepaintWell()
{
    if (Field)
        Field->update();
}

void TMainForm::RequestWellRepaint()
{
    if (Field)
        Field->RequestRepaint();
}

void TMainForm::SetWellBorder(bool shown)
{
    if (Field)
        Field->SetShowBorder(shown);
}

float TMainForm::ScaleX() const
{
    return static_cast<float>(clientSize_.width()) / DesignScale::DesignWidth;
}

float TMainForm::ScaleY() const
{
    return static_cast<float>(clientSize_.height()) / DesignScale::DesignHeight;
}

// Menu shortcuts of enabled commands were served before the key press is
// delivered; a disabled command's shortcut arrives here as an ordinary key.
bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const std::uint16_t code = VirtualKeyFromEvent(*key))
            FormKeyDown(code);
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    event->setAccepted(session_->ConfirmClose());
}

void TMainForm::CloseWithoutQuestions()
{
    if (closing_)
        return;
    closing_ = true;
    Trace("closing", 1);
    // Nothing may wait for an answer nobody will give: the open dialogs
    // close, and once the loops are told to end, a dialog opened on the way
    // out returns at once.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    QCoreApplication::exit(0);
    session_->EndGame();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == Background && !started_) {
        started_ = true;
        Trace("shown", menuBar()->height());
        QTimer::singleShot(0, this, &TMainForm::StartAfterFirstPaint);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::SetPointerHidden(bool hidden)
{
    Pointer->SetHidden(hidden);
}

bool TMainForm::MovePointerHome()
{
    return Pointer->MoveTo(QPoint(qRound(130 * ScaleX()), qRound(305 * ScaleY())));
}

void TMainForm::RequestStop()
{
    session_->RequestStop();
}

void TMainForm::Perform(PieceAction action)
{
    // A drop lands the figure: more than the figure changes.
    const FieldView::PlayerMove move(*Field, action != PieceAction::Drop);
    ApplyPieceAction(session_->Glass(), action);
    // Scripts time a press to the frame that shows it; a press that moved
    // nothing (the figure stood against a wall or a block) shows none.
    if (move.Changed())
        Trace("action", static_cast<int>(action));
}

bool TMainForm::WatchKey(std::uint16_t key)
{
    return session_->WatchKey(key);
}

void TMainForm::PressKey(std::uint16_t code)
{
    const int key = QtKeyFromVirtualKey(code);
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

void TMainForm::Error(const QString& text)
{
    boxes_->Error(text);
}

void TMainForm::Trace(const char* what, int value) const
{
    if (!trace_)
        return;
    std::printf("%s %d\n", what, value);
    std::fflush(stdout);
}

void TMainForm::Trace(const char* what, const QString& text) const
{
    if (!trace_)
        return;
    std::printf("%s %s\n", what, text.toUtf8().constData());
    std::fflush(stdout);
}

// A background shown before the window has its size waits for the size.
void TMainForm::ShowBackground(const QString& path)
{
    if (clientSize_.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool shown = background_->Show(path, clientSize_);
    // The built-in picture and the skins have the glass painted in.
    Background->SetPanelGlass(shown && !path.isEmpty() && !skins_.contains(path));
    // The well paints its share of the picture itself, and is not repainted
    // with the area it lies on.
    if (Field)
        Field->update();
    // Kept for the next start once the game has had its turn.
    if (started_)
        QTimer::singleShot(0, this, [this] { background_->Store(); });
    QApplication::restoreOverrideCursor();
    Trace("background", shown);
    if (!shown) {
        // path may be the stored path itself, about to be cleared. The
        // built-in picture is what shows now, and the Background dialog
        // must offer that, not a skin whose file was just refused.
        const QString message =
            FileErrorText(messages_[MessageId::FileReadingError], path, ReadProblem(path, messages_));
        options_->BackgroundPicture.clear();
        options_->Skin.clear();
        boxes_->Error(message);
    }
}

void TMainForm::LoadRandomSkin()
{
    if (!skins_.isEmpty())
        options_->SetBackgroundPicture(skins_[skinChance_.Next(static_cast<std::uint32_t>(skins_.size()))]);
}

}  // namespace brikkon
