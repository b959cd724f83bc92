#pragma once

#include "core/Replay.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace brikkon {

class DialogButtonRow;
class MessageTable;
class TOptions;

// Asks the name for a new best score, beside the score it names, and offers
// to send the result to the world highscores. With a country already stored
// the country part is left out and the dialog is 73 pixels shorter.
class TWinnerNameDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int DesignWidth = 337;
    static constexpr int DesignHeight = 279;
    static constexpr int CountryPanelHeight = 73;

    TWinnerNameDlg(QWidget* owner, TOptions& options, const MessageTable& messages);

    // The whole prompt of a best-score entry: preset with lastName (as the
    // best scores keep it), the score and the SendResults setting, shown
    // modally centred over owner. OK hands the name to `entered` before
    // anything is sent; the name accepted so is given back however the
    // dialog ends after it, nothing when it was cancelled before.
    static std::optional<QString> AskName(QWidget* owner, TOptions& options, const MessageTable& messages,
                                          const QString& lastName, std::uint32_t score,
                                          std::function<void(const QString&)> entered,
                                          std::function<void(TWinnerNameDlg&)> sendResult = {});

    // Runs inside the OK click when the send box is ticked, after the name
    // has gone to `entered` and before the dialog closes (the window puts
    // SendResult here). Meanwhile the dialog says it is sending, and only
    // Cancel (Escape, the close box) is usable: it ends the dialog, and the
    // sending sees Closed().
    std::function<void(TWinnerNameDlg&)> SendResult;
    // The finished game's recording, when there is one; sent after the
    // result to a server that checks replays.
    std::optional<Replay> GameReplay;

    // The dialog has ended (given up while sending, or closed by the end of
    // the program).
    bool Closed() const { return closed_; }

    // The score being named, which the result carries; Score shows it.
    void SetScore(std::uint32_t score);
    std::uint32_t NamedScore() const { return score_; }

    TOptions& Options;
    QFrame* Panel1 = nullptr;
    QLineEdit* LabeledEdit1 = nullptr; // the name, only as much as is kept
    QLabel* Score = nullptr;           // shows NamedScore()
    QCheckBox* SendResultCB = nullptr;
    QLabel* SendResultLbl = nullptr;   // its caption
    QLabel* SendingLbl = nullptr;      // in their place while sending
    QFrame* Panel2 = nullptr;          // the country part
    QLineEdit* Country = nullptr;
    QLabel* Label1 = nullptr;
    DialogButtonRow* Buttons = nullptr;

private:
    void FormCreate(const MessageTable& messages);
    void MakeScoreRow(QWidget* parent, const MessageTable& messages);
    void MakeCountryPanel(QWidget* parent, const MessageTable& messages);
    void OKBtnClick();
    void ShowSending();

    std::function<void(const QString&)> Entered;
    std::optional<QString> accepted_;
    std::uint32_t score_ = 0;
    bool closed_ = false;
};

} // namespace brikkon
