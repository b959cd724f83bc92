/*
 * Edits the sound settings: three check boxes and five sound files, each file with a browse and a
 * play button. A row is known by its tag, and tag - 1 is its index in Edits, BrowseButtons and
 * SpeedButtons; the handlers and the option fields all rely on that pairing. The check boxes
 * switch the file rows on and off as they change. The options stay untouched until OKBtnClick
 * copies everything over and starts or stops the music if its state has changed.
 */
#include "dialogs/TSoundDlg.h"

#include "app/DataPaths.h"
#include "app/DialogButtonRow.h"
#include "app/DialogStyle.h"
#include "app/TOptions.h"
#include "dialogs/QuoteFreeEdit.h"
#include "lang/MessageTable.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace brikkon {

namespace {

// The rows top to bottom: the box number (also the play button's tag) and
// the label's message. The numbers follow the boxes' names, not the order.
struct FileRow {
    int tag;
    MessageId message;
};
// The second row on the screen has tag 4, so its edit is Edits[3], which is filled from sndBoom.
// Moving a row here changes only its place; changing a tag would tie its label to another option.
constexpr std::array<FileRow, 5> Rows{{{1, MessageId::DropSound},
                                       {4, MessageId::RemoveSound},
                                       {5, MessageId::NextLevelSound},
                                       {2, MessageId::GameOverSound},
                                       {3, MessageId::BestScoresSound}}};

QToolButton* SmallButton(QWidget* parent, const QString& name, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

TSoundDlg::TSoundDlg(QWidget* owner, const MessageTable& messages, TOptions& options, TSoundDlgActions actions)
    : QDialog(owner), options_(options), actions_(std::move(actions))
{
    // Kept as a replaceable function so that BrowseClick does not depend on the file dialog
    // itself. An empty result means that no file was chosen.
    ChooseFile = [](QWidget* parent, const QString& folder) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), folder,
                                            QStringLiteral("Sound files (*.wav)"));
    };
    SoundsFolder = FindProgramFolder() + QStringLiteral("/Sounds");
    FormCreate(messages);
}

void TSoundDlg::FormCreate(const MessageTable& messages)
{
    ApplyDialogStyle(*this, StripAmpersands(messages[MessageId::Sounds]));

    auto* group = new QGroupBox(this);
    PaintWhite(*group);
    auto* grid = new QGridLayout(group);
    SoundChk = new QCheckBox(messages[MessageId::NoSound], group);
    SoundChk->setObjectName(QStringLiteral("SoundChk"));
    Speaker = new QCheckBox(messages[MessageId::UseSpeaker], group);
    Speaker->setObjectName(QStringLiteral("Speaker"));
    BGMusicChk = new QCheckBox(messages[MessageId::PlayMusic], group);
    BGMusicChk->setObjectName(QStringLiteral("BGMusicChk"));
    int line = 0;
    for (QCheckBox* box : {SoundChk, Speaker, BGMusicChk})
        grid->addWidget(box, line++, 0, 1, 3);

    for (const FileRow& row : Rows) {
        const int n = row.tag;
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QStringLiteral("Edit%1").arg(n));
        edit->setMinimumWidth(260);
        KeepQuotesOut(*edit);
        auto* label = new QLabel(messages[row.message], group);
        label->setBuddy(edit);
        auto* browse = SmallButton(group, QStringLiteral("BrowseButton%1").arg(n), messages[MessageId::Browse]);
        browse->setText(QStringLiteral("..."));
        // The tag is captured by value, as the loop variable is gone by the time of a click.
        connect(browse, &QToolButton::clicked, this, [this, n] { BrowseClick(n); });
        auto* play = SmallButton(group, QStringLiteral("SpeedButton%1").arg(n), messages[MessageId::Play]);
        play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
        play->setProperty("tag", n);
        connect(play, &QToolButton::clicked, this, [this, n] { SpeedButtonClick(n); });
        Edits[n - 1] = edit;
        SpeedButtons[n - 1] = play;
        BrowseButtons[n - 1] = browse;
        grid->addWidget(label, line++, 0, 1, 3);
        grid->addWidget(edit, line, 0);
        grid->addWidget(browse, line, 1);
        grid->addWidget(play, line++, 2);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(DialogButtonRow::OkCancel(this, messages, [this] { OKBtnClick(); }));
    // The dialog keeps the size its layout asks for, so longer labels widen it and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A check box whose state changes runs its click handler, so the
    // enabling rules already hold when the dialog shows.
    connect(SoundChk, &QCheckBox::toggled, this, [this] { SoundChkClick(); });
    connect(Speaker, &QCheckBox::toggled, this, [this] { SpeakerClick(); });
    // toggled comes only with a change, and new boxes start unchecked. With both options off no
    // handler runs, and the rows stay enabled as they were built.
    SoundChk->setChecked(options_.NoSound);
    Speaker->setChecked(options_.PCSpeaker);
    BGMusicChk->setChecked(options_.BGMusic);

    Edits[0]->setText(options_.SndThrow);
    Edits[1]->setText(options_.SndEndGame);
    Edits[2]->setText(options_.SndClap);
    Edits[3]->setText(options_.sndBoom);
    Edits[4]->setText(options_.sndNextLevel);
}

// The first row answers for all five, because EnableFileRows treats them alike.
bool TSoundDlg::FileRowsEnabled() const
{
    return Edits[0]->isEnabled() && SpeedButtons[0]->isEnabled();
}

void TSoundDlg::EnableFileRows(bool enabled)
{
    for (std::size_t i = 0; i < Edits.size(); ++i) {
        Edits[i]->setEnabled(enabled);
        BrowseButtons[i]->setEnabled(enabled);
        SpeedButtons[i]->setEnabled(enabled);
    }
}

// Each rule acts only on its own click: the rows follow whichever box was
// clicked last, even when that leaves them out of line with the other box.
void TSoundDlg::SoundChkClick()
{
    const bool sound = !SoundChk->isChecked();
    // Disabling a box leaves its check mark alone, so the speaker and music choices survive while
    // the sound is off, and OK still stores them.
    Speaker->setEnabled(sound);
    BGMusicChk->setEnabled(sound);
    // With both boxes ticked, clearing SoundChk enables the rows although Speaker is still ticked.
    EnableFileRows(sound);
}

void TSoundDlg::SpeakerClick()
{
    EnableFileRows(!Speaker->isChecked());
}

void TSoundDlg::SpeedButtonClick(int tag)
{
    // Plays the path as it stands in the edit, so a file can be heard before OK stores it.
    if (actions_.PlaySoundFile)
        actions_.PlaySoundFile(Edits[tag - 1]->text());
}

void TSoundDlg::BrowseClick(int tag)
{
    const QString path = ChooseFile(this, SoundsFolder);
    // Cancelling the file dialog gives an empty path, and the old entry stays.
    if (!path.isEmpty())
        Edits[tag - 1]->setText(path);
}

void TSoundDlg::OKBtnClick()
{
    // The old state must be worked out before the options below are overwritten. Music counts as
    // on only when it is chosen and the sound is not off.
    const bool musicBefore = options_.BGMusic && !options_.NoSound;
    const bool musicAfter = BGMusicChk->isChecked() && !SoundChk->isChecked();
    options_.NoSound = SoundChk->isChecked();
    options_.PCSpeaker = Speaker->isChecked();
    options_.BGMusic = BGMusicChk->isChecked();
    options_.SndThrow = Edits[0]->text();
    options_.SndEndGame = Edits[1]->text();
    options_.SndClap = Edits[2]->text();
    options_.sndNextLevel = Edits[4]->text();
    options_.sndBoom = Edits[3]->text();
    // The options are already updated when an action runs. Clearing NoSound with music ticked
    // starts a track; if the music was on before and still is, neither action runs and the current
    // track is not disturbed.
    if (!musicBefore && musicAfter && actions_.PlayNextTrack)
        actions_.PlayNextTrack();
    else if (musicBefore && !musicAfter && actions_.StopMusic)
        actions_.StopMusic();
}

}  // namespace brikkon
