#pragma once

#include <QObject>

class QWidget;

namespace quarnel {

// Holds back the user's input to every window but `open` while it lives: while work runs on
// another thread nothing handed to the work changes under it and no second run starts; a
// window-modal dialog does that only from the moment it shows.
class CInputGate : public QObject {
public:
    explicit CInputGate(const QWidget& open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget& m_open;
};

}  // namespace quarnel
