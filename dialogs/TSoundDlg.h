#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace brikkon {

class MessageTable;
class TOptions;

// What the dialog reaches beyond the options: the sound-file playback and
// the background music. Empty handlers do nothing.
struct TSoundDlgActions {
    std::function<void(const QString& path)> PlaySoundFile;  // returns at once
    std::function<void()> PlayNextTrack;
    std::function<void()> StopMusic;
};

// Sound off or through the PC speaker, background music on or off, and the
// five sound files of the game's events, each with browse and play buttons.
// Nothing is stored before OK.
class TSoundDlg : public QDialog {
    Q_OBJECT

public:
    TSoundDlg(QWidget* owner, const MessageTable& messages, TOptions& options, TSoundDlgActions actions);

    // Asks for a sound file, starting in folder; an empty result leaves the
    // box as it is. A test may replace the platform's file-open dialog.
    std::function<QString(QWidget* parent, const QString& folder)> ChooseFile;
    // Where the file chooser starts: the "Sounds" folder beside the program,
    // which holds the effects the game ships.
    QString SoundsFolder;

    QCheckBox* SoundChk = nullptr;
    QCheckBox* Speaker = nullptr;
    QCheckBox* BGMusicChk = nullptr;
    // Index n - 1 holds Edit<n>, SpeedButton<n> (play, tag n) and its browse button.
    std::array<QLineEdit*, 5> Edits{};
    std::array<QToolButton*, 5> SpeedButtons{};
    std::array<QToolButton*, 5> BrowseButtons{};

    // A file row is enabled when its box and its play button both are.
    bool FileRowsEnabled() const;

private:
    void FormCreate(const MessageTable& messages);
    void SoundChkClick();
    void SpeakerClick();
    void SpeedButtonClick(int tag);
    void BrowseClick(int tag);
    void OKBtnClick();
    void EnableFileRows(bool enabled);

    TOptions& options_;
    TSoundDlgActions actions_;
};

}  // namespace brikkon
