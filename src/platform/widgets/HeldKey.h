#pragma once
// Whether one key is held down at this moment, for handlers that ask about a key other than
// the one that raised their event (a focus change, a click). Qt answers this only for the
// modifiers, so the key's presses and releases are followed across the whole application
// while the object lives. A release that never comes (the key let go in another program) is
// made up for when the application stops being the active one.

#include <QObject>

namespace lanewise {

class HeldKey : public QObject {
public:
    explicit HeldKey(Qt::Key key, QObject* parent = nullptr);
    ~HeldKey() override;

    bool isDown() const { return down_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::Key key_;
    bool down_ = false;
};

}  // namespace lanewise
