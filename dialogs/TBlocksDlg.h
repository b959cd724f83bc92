#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class QGroupBox;
class QLabel;

namespace brikkon {

class BlockImageList;
class MessageTable;
class TOptions;
class TRadioGroup;

// What the dialog needs of the game around it.
struct TBlocksDlgGame {
    bool Playing = false;  // a game is in progress
    // The well draws a new next figure, from the block set now in force.
    std::function<void()> PrepareNextFigure;
};

// The choice of the block set. A click applies the set at once (the example
// cells and every figure made from then on show it); OK keeps it, Cancel
// goes back to the set in force at opening, and the title-bar close box
// does neither, leaving the set clicked last.
class TBlocksDlg : public QDialog {
    Q_OBJECT

public:
    // `images` is the image list that options.SetBlockSet refills.
    TBlocksDlg(QWidget* owner, const MessageTable& messages, TOptions& options, const BlockImageList& images,
               TBlocksDlgGame game);

    static constexpr int CellSize = 32;

    TRadioGroup* RadioGroup1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    // Image1 to Image6: a pyramid of one, two and three cells.
    std::array<QLabel*, 6> Images{};

private:
    void FormCreate(const MessageTable& messages);
    void RadioGroup1Click(int index);
    void RefreshExamples();
    void OKBtnClick();
    void CancelBtnClick();

    TOptions& options_;
    const BlockImageList& images_;
    TBlocksDlgGame game_;
    std::uint8_t setAtOpening_ = 0;
};

}  // namespace brikkon
