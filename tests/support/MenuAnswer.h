#pragma once

#include <QMenu>
#include <QTimer>
#include <functional>

// Answers the popup menu that code run while this object lives opens: once the menu is the active
// popup, use gets it (to pick a command by keys or clicks). A menu runs its own event loop, so the test
// cannot reach it after the call that opens it; it watches for it meanwhile instead.
class CMenuAnswer
{
public:
    explicit CMenuAnswer(std::function<void(QMenu&)> use);
    ~CMenuAnswer();
    CMenuAnswer(const CMenuAnswer&) = delete;
    CMenuAnswer& operator=(const CMenuAnswer&) = delete;

    // Whether a menu opened and was handed to use.
    bool Answered() const { return m_bAnswered; }

private:
    std::function<void(QMenu&)> m_use;
    QTimer m_poll;
    bool m_bAnswered = false;
};
