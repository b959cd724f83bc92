#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace brikkon {

// While a request is waited for in a local event loop, the windows go on
// painting but take no input: a key or click could otherwise close the
// dialog that is sending, or start a game, behind the waiting code's back.
// The busy cursor shows why; `controls` (may be null) look disabled.
class BusyScope : public QObject {
    Q_OBJECT
public:
    explicit BusyScope(QWidget* controls);
    ~BusyScope() override;
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> controls_;
    bool controlsWereEnabled_ = false;
};

} // namespace brikkon
