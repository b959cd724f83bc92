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

// Asks the name for a new best score and offers to send the result to the
// world highscores. With a country already stored the country part is left
// out and the dialog is 73 pixels shorter.
class TWinnerNameDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int DesignWidth = 337;
    static constexpr int DesignHeight = 255;
    static constexpr int CountryPanelHeight = 73;

    TWinnerNameDlg(QWidget* owner, TOptions& options, const MessageTable& messages);

    // The whole prompt of a best-score entry: preset with lastName, the
    // score and the SendResults setting, shown modally centred over owner.
    // The typed name on OK, nothing when cancelled in any way.
    static std::optional<QString> AskName(QWidget* owner, TOptions& options, const MessageTable& messages,
                                          const QString& lastName, std::uint32_t score,
                                          std::function<void(TWinnerNameDlg&)> sendResult = {});

    // Runs inside the OK click when the send box is ticked, before the
    // dialog closes (the window puts SendResult here).
    std::function<void(TWinnerNameDlg&)> SendResult;
    // The finished game's recording, when there is one; sent after the
    // result to a server that checks replays.
    std::optional<Replay> GameReplay;

    TOptions& Options;
    QFrame* Panel1 = nullptr;
    QLineEdit* LabeledEdit1 = nullptr; // the name
    QCheckBox* SendResultCB = nullptr;
    QLineEdit* Score = nullptr;        // hidden: the score as decimal text
    QFrame* Panel2 = nullptr;          // the country part
    QLineEdit* Country = nullptr;
    QLabel* Label1 = nullptr;
    DialogButtonRow* Buttons = nullptr;

private:
    void FormCreate(const MessageTable& messages);
    void MakeCountryPanel(QWidget* parent, const MessageTable& messages);
    void OKBtnClick();
};

} // namespace brikkon
