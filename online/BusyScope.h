#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace brikkon {

// While a request is waited for in a local event loop, the windows go on
// painting but take no input: a key or click could otherwise start a game
// behind the waiting code's back. The busy cursor shows why; `controls`
// (may be null) look disabled. The window that holds them goes on taking
// input, so that it can offer what it leaves enabled (a Cancel button):
// when it closes, WindowClosed tells the waiting code to give up.
class BusyScope : public QObject {
    Q_OBJECT
public:
    explicit BusyScope(QWidget* controls);
    ~BusyScope() override;
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

signals:
    void WindowClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> controls_;
    QPointer<QWidget> window_;
    bool controlsWereEnabled_ = false;
};

} // namespace brikkon
