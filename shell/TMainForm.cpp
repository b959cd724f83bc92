#include "shell/TMainForm.h"

#include "app/KeyCodes.h"
#include "app/OpenDocument.h"
#include "app/PlayerMessages.h"
#include "app/SkinList.h"
#include "app/TOptions.h"
#include "components/TXJustOne.h"
#include "core/TGlass.h"
#include "lang/MessageTable.h"
#include "shell/BackgroundChoice.h"
#include "shell/BackgroundView.h"
#include "shell/BestScoreTable.h"
#include "shell/DialogRunner.h"
#include "shell/GameMenuBar.h"
#include "shell/GameSession.h"
#include "shell/MainFormCommands.h"
#include "shell/MainFormTranslation.h"
#include "shell/MainMenu.h"
#include "shell/OptionsView.h"
#include "shell/PanelLabels.h"
#include "shell/ProgramIcon.h"
#include "shell/ProgramServices.h"
#include "shell/SettingsFiles.h"
#include "shell/ShadowLabel.h"
#include "shell/SilentSuspension.h"
#include "shell/TrayIcon.h"
#include "shell/VersionChecks.h"
#include "shell/WellScreen.h"
#include "shell/WindowBestScoreUi.h"
#include "shell/WindowEffects.h"
#include "shell/WindowPointer.h"
#include "shell/WindowSound.h"
#include "shell/input/GamepadNavigator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace brikkon {

TMainForm::TMainForm(ProgramServices& services, WindowParts parts)
    : services_(services)
{
    ProgramServices& s = services_;
    GameSession& session = s.Session();
    s.ShowBoxesOver(this);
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
    Background->installEventFilter(this);  // for the first paint
    Panel = std::make_unique<PanelLabels>(Background);
    Well = new WellScreen(ImageList, *Background, Background);
    SmileI = new QLabel(Background);
    SmileI->setPixmap(QPixmap(u":/misc/smile.png"_s));
    SmileI->setFixedSize(32, 32);
    SmileI->hide();
    Input = new PlayerInput(session, *this, s.Options(), s.Texts(), s.Boxes(), s.Joystick(), this);
    Pointer = new WindowPointer(*Background, *Input);
    // The pad is the game's while the joystick plays a running game.
    Pad = new GamepadNavigator(
        s.Gamepad(),
        {[&s, &session] { return s.Options().Control == 2 && session.IsPlaying() && !session.PlayerPaused(); },
         [&session] { return session.IsPlaying(); }, [&session] { session.TogglePause(); },
         [this] { Bar->setActiveAction(Menu->FileMenuItem->menuAction()); }},
        this);
    Suspension = new SilentSuspension(session, this);
    dialogs_ = std::make_unique<DialogRunner>(*this, *Suspension);
    background_ = new BackgroundChoice({*Background, *Well, s.Options(), s.Texts(), s.Boxes(), s.Trace()},
                                       std::move(parts.BackgroundCacheFile), this);
    table_ = new BestScoreTable(s.Options().Scores, s.Files(), session, this);
    versions_ = new VersionChecks({*dialogs_, *Suspension, s.Options(), s.Texts(), s.Boxes(), s.Http(), s.Trace(),
                                   session, parts.AutomaticCheckDelay},
                                  this);
    bestScores_ = std::make_unique<WindowBestScoreUi>(WindowBestScoreUi::Services{
        *this, s.Options(), s.Texts(), s.Boxes(), s.Sound(), s.Http(), s.Trace(), session, *table_});
    effects_ = std::make_unique<WindowEffects>(
        WindowEffects::Controls{*Well, *Menu, *Panel, *Background, *Input, *SmileI},
        WindowEffects::Services{s.Sound(), s.Texts(), s.Trace(), *bestScores_});
    session.ShowOn(*effects_);
    optionsView_ = std::make_unique<OptionsView>(OptionsView::Controls{*Menu, *Panel, *Background, ImageList, *Well},
                                                 session, *background_);
    commands_ = new MainFormCommands({*dialogs_, session, *Menu, s.Options(), s.Texts(), s.Boxes(), s.Sound(),
                                      ImageList, *Well, *background_, *table_, *versions_, s.Trace()},
                                     this);
    Tray = new TrayIcon(this, *Menu);
    translation_ = std::make_unique<MainFormTranslation>(
        MainFormTranslation::Controls{*this, *Menu, *Panel, *Tray, *Well},
        MainFormTranslation::Services{s.Options(), s.Texts(), s.Boxes(), s.Trace(), session, *effects_},
        parts.LanguageFolder.isEmpty() ? s.ProgramFolder() + u"/Lang"_s : parts.LanguageFolder);
    SetDocumentFailureHandler(
        [&s](const QUrl& url) { s.Boxes().Error(DocumentFailureText(s.Texts()[MessageId::CouldNotOpen], url)); });

    XJustOne1 = new TXJustOne(QCoreApplication::applicationName(), {}, this);
    XJustOne1->BringToFront = [this] { Tray->TrayIconClick(); };
    // Loaded after the answer has gone out: the stop question must not keep
    // the later copy waiting.
    XJustOne1->OpenFile = [this](const QString& path) {
        QTimer::singleShot(0, this, [this, path] { OpenDocument(path); });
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
    ProgramServices& s = services_;
    Suspension->WatchWindow(this);
    Suspension->WatchMenus(Menu->Menus());
    Suspension->WatchMenuBar(Bar);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    s.Options().SetListener(optionsView_.get());
    QString lastName;
    s.Files().Load(s.Options(), lastName, QGuiApplication::primaryScreen()->geometry().width());
    if (s.Files().Paths())
        s.Session().SetLastName(lastName);

    background_->SetSkins(ListSkins(s.ProgramFolder()));
    if (!s.Sound().HasTracks())
        s.Options().BGMusic = false;
    s.Trace()(TraceKey::Music, s.Sound().HasTracks());
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [&s] { s.Sound().Timer1Timer(); });
    Timer1.start();

    translation_->BuildLanguageEntries();
    translation_->TranslateAtStartUp();
    SizeWindow();
    s.Options().EndStartUp();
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
    clientSize_ = ClientSizeFor(services_.Options().WindowSize, available.size(), Bar->sizeHint().height());
    Background->setFixedSize(clientSize_);
    background_->SetClientSize(clientSize_);
    background_->Show(services_.Options().BackgroundPicture);
    adjustSize();
    // From here on the size is fixed: every resize request is refused.
    setFixedSize(size());
    const QSize outer = size() + FrameAllowance;
    move(available.left() + (available.width() - outer.width()) / 2,
         available.top() + (available.height() - outer.height()) / 2);
}

void TMainForm::CreateField()
{
    const TOptions& options = services_.Options();
    const DesignScale scale = DesignScale::ForClient(clientSize_.width(), clientSize_.height());
    Panel->SetFontScale(scale);
    const Rect well = WellRect(scale, options.WindowSize);
    const Rect scoreFrame = ScorePanelFrame(scale);
    const Rect nextFrame = NextFrame(scale);

    Well->Place(well, ReplayBannerRect(well, clientSize_.width(), clientSize_.height()), scale);
    Well->SetShowBorder(options.ShowBorders);
    const PixelPoint smile = SmileIPosition(well);
    SmileI->move(smile.Left, smile.Top);

    Panel->Place(scale, scoreFrame, nextFrame);
    Background->SetFrames(scoreFrame, nextFrame);

    Background->SetPreviewBox(scale, nextFrame, Panel->NextLbl->height());
    services_.Session().CreateWell(PlayerGameSettings(options));
    for (QWidget* surface : std::initializer_list<QWidget*>{Background, Well, &Well->Field(), SmileI, Panel->NextLbl})
        Pointer->Watch(surface);
    for (ShadowLabel* banner : Well->Banners())
        Pointer->Watch(banner);
    for (ShadowLabel* label : Panel->ScoreLabels()) {
        Pointer->Watch(label);
        label->show();
    }
    Panel->NextLbl->show();
}

TMainForm::~TMainForm()
{
    // Focus changes during the teardown must not reach a half-destroyed
    // window: the watcher goes first.
    delete Suspension;
    Suspension = nullptr;
    SetDocumentFailureHandler({});
    ProgramServices& s = services_;
    // A copy that gave way to a running one writes nothing: the running
    // copy's own settings and best scores are the ones that count.
    if (!XJustOne1->AnotherCopyRuns())
        s.Files().Save(s.Options(), s.Session().LastName());
    // Nothing of the game may reach the window while the window is being
    // taken apart.
    s.Options().SetListener(nullptr);
    s.Session().CloseWells();
    s.ShowBoxesOver(nullptr);
    s.Trace()(TraceKey::Destroyed, 1);
}

void TMainForm::StartAfterFirstPaint()
{
    ProgramServices& s = services_;
    // Once, when the window is there to own the box: these files keep what
    // they hold, and this run goes on with the defaults.
    if (const QStringList& unreadable = s.Files().Unreadable(); !unreadable.isEmpty()) {
        s.Trace()(TraceKey::UnreadableFiles, int(unreadable.size()));
        s.Boxes().Error(s.Texts()[MessageId::FileReadingError] + u"\n\n"_s + unreadable.join(u'\n'));
    }
    if (const QString setAside = s.Session().Statistics().TakeSetAsideAs(); !setAside.isEmpty())
        s.Boxes().Error(s.Texts()[MessageId::StatisticsSetAside].arg(setAside));
    // Replays that a kill left behind (kept before their table was written,
    // or of lines the written table no longer names) go, by the table on
    // disk; the running copy alone does this, and only with a table read
    // whole.
    if (const std::optional<TScoresAll> stored = s.Files().StoredBestScores())
        s.Session().PruneReplays(*stored);
    const QIcon icon = ProgramIcon();
    QApplication::setWindowIcon(icon);
    Tray->SetIcon(icon);
    background_->StartKeeping();
    Pad->Start();
    s.Sound().InitMusic();
    s.Sound().Start();
    versions_->StartAutomatic();
}

void TMainForm::OpenDocument(const QString& path)
{
    commands_->LoadChosenFile(path);
}

bool TMainForm::Closing() const
{
    return services_.Session().Closing();
}

bool TMainForm::AnotherCopyRuns() const
{
    return XJustOne1->AnotherCopyRuns();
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
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const std::uint16_t code = VirtualKeyFromEvent(*key)) {
            if (event->type() == QEvent::KeyPress)
                Input->FormKeyDown(code, key->isAutoRepeat());
            else
                Input->FormKeyUp(code, key->isAutoRepeat());
        }
        return true;
    }
    // A key let go elsewhere never comes back here as a release.
    case QEvent::WindowDeactivate: Input->ReleaseKeys(); break;
    default: break;
    }
    return QMainWindow::event(event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    event->setAccepted(services_.Session().ConfirmClose());
}

void TMainForm::CloseWithoutQuestions()
{
    GameSession& session = services_.Session();
    if (session.Closing())
        return;
    session.StartClosing();
    services_.Trace()(TraceKey::Closing, 1);
    // Nothing may wait for an answer nobody will give: the open dialogs
    // close, and once the loops are told to end, a dialog opened on the way
    // out returns at once.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    QCoreApplication::exit(0);
    session.EndGame();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == Background && !started_) {
        started_ = true;
        services_.Trace()(TraceKey::Shown, menuBar()->height());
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

void TMainForm::PressKey(std::uint16_t code)
{
    const int key = QtKeyFromVirtualKey(code);
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

}  // namespace brikkon
