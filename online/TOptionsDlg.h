#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace brikkon {

class DialogButtonRow;
class MessageTable;
class TOptions;

// The Internet options: the automatic version check and its interval, and
// what the name dialog offers for the world highscores. Nothing changes
// before OK; Cancel and the close box change nothing.
class TOptionsDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int DesignWidth = 306;
    static constexpr int DesignHeight = 264;
    static constexpr int MinInterval = 5;
    static constexpr int MaxInterval = 30;

    TOptionsDlg(QWidget* owner, TOptions& options, const MessageTable& messages);

    // The interval the spin field's text stands for: a whole number brought
    // into 5 to 30, anything else 5.
    static int IntervalFromText(const QString& text);

    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckNewVersion = nullptr;
    QSpinBox* CheckInterval = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* SendResults = nullptr;
    QCheckBox* SendAdditional = nullptr; // hidden
    QLineEdit* Country = nullptr;
    QLabel* Label1 = nullptr;
    DialogButtonRow* Buttons = nullptr;

private:
    void FormCreate(const MessageTable& messages);
    void MakeStartUpGroup(const MessageTable& messages);
    void MakeHighscoresGroup(const MessageTable& messages);
    void OKbtnClick();

    TOptions& options_;
};

} // namespace brikkon
