#pragma once

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace brikkon {

class ColorComboBox;
class MessageTable;
class PlayerMessages;
class TOptions;

// The picture behind the well (an external file, the built-in picture or a
// skin), the random skin for new games, the borders and the two label
// colours. Borders and colours apply at once and Cancel restores them; the
// picture and the random skin change only on OK.
class TBackgroundDlg : public QDialog {
    Q_OBJECT

public:
    // skins: the full paths of the skins, listed at start-up.
    TBackgroundDlg(QWidget* owner, const MessageTable& messages, TOptions& options, const QStringList& skins,
                   PlayerMessages& boxes);

    // Asks for a picture file; an empty result leaves the box as it is. A
    // test may replace the open-picture dialog.
    std::function<QString(QWidget* parent, const QString& current)> ChooseFile;
    // Asks for a colour other than the sixteen; an invalid one changes
    // nothing. A test may replace Qt's colour dialog.
    std::function<QColor(QWidget* parent, const QColor& current)> ChooseColor;

    QCheckBox* RandomSkinCB = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* SkinsCB = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QToolButton* BrowseBtn = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // never shown: an external picture is chosen
    QCheckBox* chkShowBorders = nullptr;
    QLabel* lblTextColor = nullptr;
    ColorComboBox* ColorComboBox1 = nullptr;
    QToolButton* MoreColors1 = nullptr;
    QLabel* lblScoreColor = nullptr;
    ColorComboBox* ColorComboBox2 = nullptr;
    QToolButton* MoreColors2 = nullptr;

private:
    void FormCreate(const MessageTable& messages);
    QWidget* PictureGroup(const MessageTable& messages);
    QWidget* LooksGroup(const MessageTable& messages);
    void SkinsCBChange(int index);
    void CheckBox1Click();
    void chkShowBordersClick();
    void ColorComboBox1Change();
    void ColorComboBox2Change();
    void MoreColorsClick(ColorComboBox& list);
    void BrowseClick();
    void OKBtnClick();
    void CancelBtnClick();

    TOptions& options_;
    const QStringList skins_;
    PlayerMessages& boxes_;
    const MessageTable& messages_;
    bool showBorders_ = true;  // the values at opening, for Cancel
    std::uint32_t textColor_ = 0;
    std::uint32_t scoreColor_ = 0;
};

}  // namespace brikkon
