#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QGridLayout;
class QScrollBar;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace brikkon {

class DialogButtonRow;
class MessageTable;
class TOptions;
class TRadioGroup;

// The player's controls: keyboard, mouse or joystick with their
// sensitivities and button reversal, the key set in use and the six
// user-defined keys. In the key list the arrows, Home, End and the page keys
// move between the actions, and any other named key is given to the
// selected action at once; Enter or a double click waits for the next key,
// which may then be any named key, the arrows too, and Escape gives up the
// wait. A key another action has is refused. Below, the repeat of the held
// move keys: the keyboard's own ("System") or the game's at a delay and
// rate. Nothing is stored before OK.
class TfrmControl : public QDialog {
    Q_OBJECT

public:
    // `openHelp` opens a topic of the help file ("Topic310", "Topic320").
    TfrmControl(QWidget* owner, const MessageTable& messages, TOptions& options,
                std::function<void(const QString& topic)> openHelp);

    // The key-list rows, top to bottom, and its columns.
    enum Row { MoveLeft, MoveRight, Rotate, Drop, Down, RotateBack, RowCount };
    enum Column { ActionColumn, DefaultKeyColumn, UserKeyColumn, CodeColumn };

    // The code a row holds (its hidden column), -1 for none.
    int KeyCode(int row) const;
    // The row waiting for its key, -1 for none.
    int CapturingRow() const { return capturing_; }

    TRadioGroup* RadioGroup = nullptr;
    QStackedWidget* ModeGroups = nullptr;
    QGroupBox* GroupBox1 = nullptr;  // mouse
    QGroupBox* GroupBox2 = nullptr;  // keyboard
    QGroupBox* GroupBox3 = nullptr;  // joystick
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* CheckBox = nullptr;
    QLabel* Label1 = nullptr;
    QScrollBar* ScrollBar = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    TRadioGroup* KeysUse = nullptr;
    QTableWidget* KeyList = nullptr;
    QLabel* KeyNote = nullptr;  // below the list: the wait for a key, a refused key
    // Delay and rate of the game's own repeat, left and right and down; the
    // lowest value of each reads "System", and the two show it together.
    QSpinBox* SidewaysDelay = nullptr;
    QSpinBox* SidewaysRate = nullptr;
    QSpinBox* DownDelay = nullptr;
    QSpinBox* DownRate = nullptr;
    DialogButtonRow* Buttons = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const MessageTable& messages);
    QWidget* MakeModeGroups(const MessageTable& messages);
    QGroupBox* MakeKeyboardGroup(const MessageTable& messages);
    QGroupBox* MakeSensitivityGroup(const QString& caption, const QString& reverse, const QString& sense,
                                    QCheckBox*& check, QLabel*& label, QScrollBar*& bar);
    QTableWidget* MakeKeyList(const MessageTable& messages);
    QGridLayout* MakeRepeatGrid(const MessageTable& messages);
    void ShowKey(int row, int code);
    void RadioGroupClick(int index);
    bool KeyListKeyDown(const QKeyEvent& key);
    int SelectedRow() const;
    void StartCapture(int row);
    void EndCapture(const QString& note);
    void AssignKey(int row, int code);
    void FormKeyDown(int key);
    void OkBtnClick();

    TOptions& options_;
    std::function<void(const QString& topic)> openHelp_;
    const MessageTable& messages_;
    int capturing_ = -1;
};

}  // namespace brikkon
